/*
 * Converts backing songs to scores and scores back to backing songs. Both directions translate
 * between the chart's pulses, counted from 0 in bars counted from 0, and the score's beats and
 * measures, counted from 1. Going back, chartFromScore builds the chart first and songFromScore
 * then wraps it into a song, while backTrackProblem tells beforehand why no chart can be made.
 * Tempo is converted along with the positions, since a pulse need not equal a quarter note.
 */
#include "QuorvalenBacking/Library/SongScore.h"

#include <QuorvalenBacking/Chart/ChartUnfolding.h>
#include <QuorvalenBacking/Chart/ChartValidationError.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

TimeSignature scoreSignature(const Meter& meter)
{
    // The clamp also makes the narrowing to int harmless for very large numerators.
    const int beats = static_cast<int>(std::clamp<std::int64_t>(meter.numerator, 1, 32));
    switch (meter.denominator) {
    case 8:
        return {beats, RhythmicValue::eighth};
    case 4:
        return {beats, RhythmicValue::quarter};
    case 2:
        return {beats, RhythmicValue::half};
    default:
        // Other denominators lose their numerator as well: 3/16 becomes plain 4/4.
        return TimeSignature::fourFour();
    }
}

// Covers the three units scoreSignature can return, with the quarter handled by the default.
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

double quartersOf(RhythmicValue unit)
{
    // Relies on the enum's numeric values being proportional to the note lengths.
    return static_cast<double>(static_cast<int>(unit)) / static_cast<int>(RhythmicValue::quarter);
}

} // namespace

HarmonicGrid gridFromChart(const ChordChart& chart, std::int64_t beats)
{
    HarmonicGrid grid;
    // Keeps the division below from dividing by zero. Multiplying before dividing keeps the
    // whole-number result exact where it can be: with 6 beats over 2 pulses, a chord on pulse 1
    // lands on beat 1 * 6 / 2 + 1 = 4.
    const std::int64_t pulses = std::max<std::int64_t>(chart.meter.pulses, 1);
    for (std::size_t bar = 0; bar < chart.bars.size(); ++bar) {
        for (const auto& chord : chart.bars[bar].chords) {
            if (!chord.isNoChord())
                grid.setChord(chord.symbol, static_cast<std::int64_t>(bar) + 1,
                              chord.beat * beats / pulses + 1);
        }
    }
    return grid;
}

Score scoreFromSong(const BackingSong& song, const std::string& tuningID,
                    const std::optional<Score>& bassLine, Timestamp now)
{
    const TimeSignature signature = scoreSignature(song.chart.meter);
    HarmonicGrid grid = gridFromChart(song.chart, signature.beats());
    if (bassLine) {
        // An existing bass line keeps its own ID, tempo, key and dates. Just the title and the
        // chords follow the song.
        Score score = *bassLine;
        score.title = song.title;
        score.grid = std::move(grid);
        return score;
    }
    // The song's tempo counts pulses, the score's counts quarters. A 6/8 bar holds 3 quarters, so
    // with 2 pulses a tempo of 120 becomes 120 * 3 / 2 = 180.
    const double barQuarters = signature.beats() * quartersPerBeat(signature.unit());
    const double bpm =
        song.tempo * barQuarters / static_cast<double>(std::max<std::int64_t>(song.chart.meter.pulses, 1));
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

std::optional<ChordChart> chartFromScore(const Score& score)
{
    if (score.grid.isEmpty())
        return std::nullopt;
    const TimeSignature& signature = score.tempo.signature();
    // A double whole is longer than a whole note, so the division below would give 0, which is no
    // denominator.
    if (signature.unit() == RhythmicValue::doubleWhole)
        return std::nullopt;
    const auto denominator =
        static_cast<std::int64_t>(RhythmicValue::whole) / static_cast<int>(signature.unit());
    const auto meter = Meter::parse(Meter::fractionText(signature.beats(), denominator));
    if (!meter)
        return std::nullopt;
    const std::int64_t beats = signature.beats();
    // A chart never runs longer than the backing plays: later measures are left out.
    const std::int64_t measures = std::clamp<std::int64_t>(score.grid.lastMeasure(), 1, playedBarLimit);
    std::vector<ChartBar> bars(static_cast<std::size_t>(measures));
    for (const auto& entry : score.grid.entries()) {
        if (entry.measure() < 1 || entry.measure() > static_cast<std::int64_t>(bars.size()))
            continue;
        // Rounds down to the pulse that contains the beat: with 4 beats over 2 pulses, beats 1 and
        // 2 fall on pulse 0 and beats 3 and 4 on pulse 1. The upper bound holds a beat past the
        // bar's end on the last pulse.
        const std::int64_t pulse = std::min((entry.beat() - 1) * meter->pulses / beats, meter->pulses - 1);
        auto& chords = bars[static_cast<std::size_t>(entry.measure() - 1)].chords;
        // Two entries that fall on one pulse leave the later one: in the case above, a chord on
        // beat 2 replaces the one on beat 1.
        std::erase_if(chords, [pulse](const ChartChord& chord) { return chord.beat == pulse; });
        chords.push_back({std::max<std::int64_t>(pulse, 0), entry.symbol()});
        std::ranges::sort(chords, {}, &ChartChord::beat);
    }
    // Undoes the conversion in scoreFromSong: 180 in 6/8 with 2 pulses gives 180 * 2 / (6 * 0.5) =
    // 120.
    const double tempo = score.tempo.bpm() * static_cast<double>(meter->pulses)
                         / (static_cast<double>(beats) * quartersOf(signature.unit()));
    auto made = ChordChart::make(score.title, std::nullopt, std::nullopt, std::nullopt, tempo, *meter,
                                 std::move(bars), std::nullopt);
    // Anything other than a chart here is a validation error, whose details are dropped.
    if (auto* chart = std::get_if<ChordChart>(&made))
        return std::move(*chart);
    return std::nullopt;
}

std::int64_t chordsPastBarLimit(const Score& score)
{
    // Uses the same limit as chartFromScore, so this is the number of chords that conversion
    // leaves out at the end.
    return std::ranges::count_if(score.grid.entries(),
                                 [](const ChordEntry& entry) { return entry.measure() > playedBarLimit; });
}

std::optional<std::string> backTrackProblem(const Score& score)
{
    // Tested first because chartFromScore also fails on an empty grid, which would then be
    // reported as a meter problem.
    if (score.grid.isEmpty())
        return "scores.toBackTrack.noGrid";
    // Builds the whole chart just to see whether it works, so the answer cannot drift from what
    // the conversion accepts.
    if (!chartFromScore(score))
        return "scores.toBackTrack.meter";
    return std::nullopt;
}

BackingSong songFromScore(const Score& score, const ChordChart& chart, const BackTrackOrigin& origin,
                          Timestamp now)
{
    BackingSong song;
    if (origin.replaced) {
        // A replaced song keeps its ID, creation time, style and other settings. The assignments
        // after this branch overwrite what the score decides.
        song = *origin.replaced;
    } else {
        song.id = Uuid::random();
        song.style = origin.style;
        song.keys = origin.keys;
        song.created = now;
        song.formatVersion = BackingSong::currentFormatVersion;
        song.bassVersion = 0;
        song.transposition = 0;
        song.sound.reset();
    }
    song.modified = now;
    song.title = score.title.empty() ? origin.untitled : score.title;
    song.chart = chart;
    // The chart's tempo already counts pulses, so it goes before the score's own figure.
    song.tempo = std::round(chart.tempo.value_or(score.tempo.bpm()));
    song.key = score.keySignature;
    song.setBassMode(BassMode::custom);
    song.bassLineID = origin.bassLineID;
    // An unlinked origin also clears a link carried over from the replaced song.
    song.linkedScoreID = origin.linked ? std::optional(score.id()) : std::nullopt;
    return song;
}

} // namespace qv
