#include "BackingScreen/FretboardNow.h"

#include <QuorvalenBacking/Editing/ChartBarEdits.h>

#include <algorithm>

namespace qv {

FretboardNow FretboardNow::make(const Inputs& inputs, const Heard& heard)
{
    const auto& playing = heard.position;
    const auto countIn = playing ? std::nullopt : heard.countInBeat;
    SessionPosition place;
    if (playing)
        place = *playing;
    else if (countIn) {
        const auto cursor = static_cast<std::size_t>(std::max<std::int64_t>(heard.cursor, 0));
        const std::int64_t startBar = cursor < inputs.order.size() ? inputs.order[cursor] : 0;
        place = ChartReading::barPosition(inputs.chart, inputs.order, startBar, 0);
    } else
        place =
            ChartReading::barPosition(inputs.chart, inputs.order, inputs.selectedBar, inputs.selectedBeat);

    FretboardNow now;
    const auto chord = chartedit::chordAt(inputs.chart, place.bar, place.beat);
    if (countIn) {
        now.beat = countIn;
        now.countingIn = true;
        now.next = chord;
    } else {
        now.beat = playing ? std::optional(place.beat) : std::nullopt;
        now.chord = chord;
        now.next = ChartReading::nextChord(inputs.chart, inputs.order, place.played, place.bar, place.beat);
    }
    now.played = place.played;
    now.pulses = place.beats;

    const auto resolution = inputs.rule.resolve(chord, inputs.key);
    now.scale = resolution.scale;
    now.onlyChordTones = resolution.onlyChordTones;
    now.scaleName = resolution.scaleName;
    if (inputs.rule.followsKey()) {
        now.nextScaleName = now.scaleName;
        return now;
    }
    if (resolution.scale && chord)
        now.chordForColors = Chord::parse(*chord);
    now.nextScaleName = inputs.rule.resolve(now.next, inputs.key).scaleName;
    return now;
}

BeatDots BeatDots::make(std::int64_t pulses)
{
    const int count = static_cast<int>(std::max<std::int64_t>(pulses, 1));
    const double spacing = 12.0 * count + 6.0 * (count - 1) <= 130 ? 6 : 4;
    return {count, spacing, std::min(12.0, (130 - (count - 1) * spacing) / count)};
}

} // namespace qv
