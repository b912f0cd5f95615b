/*
 * Converts between a written score and a bass line laid over a chord chart. customBassLine
 * measures a score's notes in bars and pulses of the chart, or returns a refusal. makeLineScore
 * goes the other way only as far as the frame of a score, filling in tempo, signature, key and
 * chord grid without adding notes. Both rely on unitOf to map the chart's denominator to a note
 * value.
 */
#include "QuorvalenBacking/Bass/BassLineScore.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::BassLineScore {

namespace {

std::optional<RhythmicValue> unitOf(const Meter& meter)
{
    switch (meter.denominator) {
    case 2:
        return RhythmicValue::half;
    case 4:
        return RhythmicValue::quarter;
    case 8:
        return RhythmicValue::eighth;
    default:
        return std::nullopt;
    }
}

std::uint8_t lineVelocity(float velocity)
{
    if (velocity >= 1)
        return 120;
    // Maps 0 to 80 and 0.5 to 100, up to the 120 returned above; negative values count as 0.
    return static_cast<std::uint8_t>(80 + 40 * std::max(velocity, 0.0F));
}

} // namespace

std::variant<CustomBassLine, BassLineRefusal> customBassLine(const Score& score, const ChordChart& chart)
{
    const Meter& meter = chart.meter;
    const std::optional<RhythmicValue> unit = unitOf(meter);
    const TimeSignature& signature = score.tempo.signature();
    if (!unit || signature.beats() != meter.numerator || signature.unit() != *unit)
        return BassLineRefusal::meter;
    const double secondsPerQuarter = 60.0 / score.tempo.bpm();
    const double barQuarters = signature.beats() * lengthInQuarters(*unit);
    // The negated comparisons also turn away NaN, so the divisions below have positive divisors.
    if (!(secondsPerQuarter > 0) || !(barQuarters > 0) || meter.pulses <= 0)
        return BassLineRefusal::meter;
    const double pulseQuarters = barQuarters / static_cast<double>(meter.pulses);
    CustomBassLine line;
    for (const TranscribedNote& note : score.notes) {
        if (note.isRest() || note.isMuted())
            continue;
        const double start = note.onset() / secondsPerQuarter;
        // A note a hair before a barline belongs to the bar after it.
        const auto bar = static_cast<std::int64_t>(std::floor(start / barQuarters + 0.000001));
        // At 120 quarters a minute in 4/4 with four pulses, an onset of 2.25 s is 4.5 quarters:
        // bar 1, counted from zero, beat 0.5. A note pulled forward over the barline would get a
        // slightly negative beat, hence the floor at zero.
        const double beat = std::max(0.0, (start - static_cast<double>(bar) * barQuarters) / pulseQuarters);
        line.notes.push_back({bar, beat, note.duration() / secondsPerQuarter / pulseQuarters, note.midiNote(),
                              lineVelocity(note.velocity())});
    }
    if (line.notes.empty())
        return BassLineRefusal::empty;
    return line;
}

Score makeLineScore(const Uuid& id, const std::string& title, const LineOrigin& origin, Timestamp now)
{
    const Meter& meter = origin.chart.meter;
    const std::optional<RhythmicValue> unit = unitOf(meter);
    const TimeSignature signature =
        unit ? TimeSignature(static_cast<int>(meter.numerator), *unit) : TimeSignature::fourFour();
    const double barQuarters = signature.beats() * lengthInQuarters(signature.unit());
    const auto pulses = std::max<std::int64_t>(meter.pulses, 1);
    HarmonicGrid grid;
    for (std::size_t index = 0; index < origin.chart.bars.size(); ++index) {
        for (const ChartChord& chord : origin.chart.bars[index].chords) {
            if (chord.isNoChord())
                continue;
            // Pulses become one-based signature beats: in 6/8 with two pulses, pulse 1 gives 1 * 6
            // / 2 + 1, which is beat 4.
            const std::int64_t beat = chord.beat * signature.beats() / pulses + 1;
            grid.setChord(chord.symbol, static_cast<std::int64_t>(index) + 1, beat);
        }
    }
    ScoreContent content;
    content.title = title;
    content.tuningID = origin.tuningID;
    // The origin's tempo counts pulses while the score's counts quarters: 80 in 6/8 with two
    // pulses becomes 80 * 3 / 2 = 120.
    const double bpm = origin.tempo * barQuarters / static_cast<double>(pulses);
    content.tempo = Tempo(std::clamp(bpm, Tempo::minimumBPM, Tempo::maximumBPM), signature);
    content.keySignature = origin.key;
    content.referenceA4 = 440;
    content.grid = std::move(grid);
    content.origin = ScoreContent::Origin::written;
    content.created = now;
    content.modified = now;
    content.formatVersion = 1;
    return Score(id, std::move(content));
}

} // namespace qv::BassLineScore
