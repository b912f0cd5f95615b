#include "QuorvalenBacking/Library/SongScore.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

TimeSignature scoreSignature(const Meter& meter)
{
    const int beats = static_cast<int>(std::clamp<std::int64_t>(meter.numerator, 1, 32));
    switch (meter.denominator) {
    case 8:
        return {beats, RhythmicValue::eighth};
    case 4:
        return {beats, RhythmicValue::quarter};
    case 2:
        return {beats, RhythmicValue::half};
    default:
        return TimeSignature::fourFour();
    }
}

double quartersPerBeat(RhythmicValue unit)
{
    switch (unit) {
    case RhythmicValue::half:
        return 2;
    case RhythmicValue::eighth:
        return 0.5;
    default:
        return 1;
    }
}

} // namespace

HarmonicGrid gridFromChart(const ChordChart& chart, std::int64_t beats)
{
    HarmonicGrid grid;
    const std::int64_t pulses = std::max<std::int64_t>(chart.meter.pulses, 1);
    for (std::size_t bar = 0; bar < chart.bars.size(); ++bar) {
        for (const auto& chord : chart.bars[bar].chords) {
            if (!chord.isNoChord())
                grid.setChord(chord.symbol, static_cast<std::int64_t>(bar) + 1, chord.beat * beats / pulses + 1);
        }
    }
    return grid;
}

Score scoreFromSong(const BackingSong& song, const std::string& tuningID, const std::optional<Score>& bassLine,
                    Timestamp now)
{
    const TimeSignature signature = scoreSignature(song.chart.meter);
    HarmonicGrid grid = gridFromChart(song.chart, signature.beats());
    if (bassLine) {
        Score score = *bassLine;
        score.title = song.title;
        score.grid = std::move(grid);
        return score;
    }
    const double barQuarters = signature.beats() * quartersPerBeat(signature.unit());
    const double bpm = song.tempo * barQuarters / static_cast<double>(std::max<std::int64_t>(song.chart.meter.pulses, 1));
    ScoreContent content;
    content.title = song.title;
    content.tuningID = tuningID;
    content.tempo = Tempo(std::isnan(bpm) ? Tempo::maximumBPM : bpm, signature);
    content.keySignature = song.key;
    content.grid = std::move(grid);
    content.origin = ScoreContent::Origin::written;
    content.created = now;
    content.modified = now;
    return Score(Uuid::random(), std::move(content));
}

} // namespace qv
