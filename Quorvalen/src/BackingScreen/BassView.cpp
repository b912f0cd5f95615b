/*
 * Builds the complete bass display for one played bar, or none when the inputs do not fit
 * together. make() fingers all the notes of the loop through bassFingerings() and then uses the
 * positions by note index for both the rings and the tab. The tab covers the shown bar alone,
 * while the ring of the next note may belong to another bar.
 */
#include "BackingScreen/BassView.h"

#include "BackingScreen/BassFingering.h"

#include "QuorvalenBacking/Session/BackingRender.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int bassHighestFret = 20;
// A note that starts this close after the loop position already counts as sounding.
constexpr double bassStartSlack = 0.005;

// The note of highest index started at `seconds`; none before the first.
std::optional<std::size_t> soundingBassNote(const std::vector<BassNoteTime>& notes, double seconds)
{
    std::optional<std::size_t> current;
    for (std::size_t index = 0; index < notes.size(); ++index)
        if (notes[index].start <= seconds + bassStartSlack)
            current = index;
    return current;
}

// Keeps the order in which the bar first uses its places. The marks share one kind, so a repeated
// place makes an equal mark and is dropped.
std::vector<BassMark> bassBarMarks(const std::vector<BassNoteTime>& notes,
                                   const std::vector<std::optional<BassPosition>>& positions,
                                   std::int64_t played)
{
    std::vector<BassMark> marks;
    for (std::size_t index = 0; index < notes.size(); ++index) {
        if (notes[index].played != played || !positions[index])
            continue;
        const BassMark mark{*positions[index], BassMark::Kind::bar};
        if (std::find(marks.begin(), marks.end(), mark) == marks.end())
            marks.push_back(mark);
    }
    return marks;
}

} // namespace

std::optional<BassView> BassView::make(const Inputs& inputs)
{
    const BackingRender* render = inputs.render;
    // A render of a different chart is refused, because its bars need not match those on screen.
    // Refusing an empty note list here is also what allows positions.front() and the modulo
    // further down.
    if (!inputs.shows || render == nullptr || !(render->request.chart == inputs.chart)
        || render->bassNotes.empty() || inputs.played < 0
        || inputs.played >= static_cast<std::int64_t>(render->barStarts.size()))
        return std::nullopt;
    const auto& notes = render->bassNotes;
    std::vector<std::int64_t> midi;
    midi.reserve(notes.size());
    for (const BassNoteTime& note : notes)
        midi.push_back(note.midi);
    const auto positions = bassFingerings(midi, inputs.tuning, bassHighestFret);
    const auto p = static_cast<std::size_t>(inputs.played);
    const double barStart = render->barStarts[p];
    // The last bar has no following start to end at, so the loop's length closes it.
    const double barEnd = p + 1 < render->barStarts.size() ? render->barStarts[p + 1] : render->loopSeconds;

    BassView view;
    view.pulses = inputs.beats;
    std::optional<std::size_t> now;
    if (inputs.countingIn && positions.front()) {
        view.marks.push_back({*positions.front(), BassMark::Kind::next});
    } else if (!inputs.countingIn && inputs.loopPosition) {
        now = soundingBassNote(notes, *inputs.loopPosition);
    }
    // Once a note has started, this branch alone decides the rings, even if no string reaches the
    // note or its successor. The bar's places appear when no note has started, when stopped, or in
    // a count-in whose first note is out of reach.
    if (now) {
        const auto& here = positions[*now];
        if (here)
            view.marks.push_back({*here, BassMark::Kind::now});
        // After the last note comes the first one again, as the loop repeats.
        const auto& next = positions[(*now + 1) % notes.size()];
        if (next && next != here)
            view.marks.push_back({*next, BassMark::Kind::next});
    } else if (view.marks.empty()) {
        view.marks = bassBarMarks(notes, positions, inputs.played);
    }
    for (std::size_t index = 0; index < notes.size(); ++index) {
        if (notes[index].played != inputs.played || !positions[index])
            continue;
        // In a bar from 4.0 to 6.0 s, a note at 5.0 s lands at 0.5. The small minimum avoids
        // dividing by zero when a bar has no length.
        const double x = (notes[index].start - barStart) / std::max(barEnd - barStart, 0.000001);
        // NaN is tested first because clamp() would let it through. While no note is sounding, now
        // is empty and equals no index.
        view.tab.push_back({*positions[index], std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0), now == index});
    }
    return view;
}

} // namespace qv
