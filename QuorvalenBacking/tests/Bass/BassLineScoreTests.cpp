/*
 * Checks the conversion between a transcribed score and a custom bass line for a chord chart.
 * customBassLine turns notes timed in seconds into bar, beat and length in the chart's pulses, or
 * returns a BassLineRefusal when meter or content does not fit. makeLineScore goes the other way
 * and builds an empty score that carries the chart's meter, tempo and chords. The helpers assemble
 * a chart, a note and a score, and a single-note score shows how one value is mapped.
 */
#include "QuorvalenBacking/Bass/BassLineScore.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace BassLineScore;

ChordChart chartIn(Meter meter, std::vector<ChartBar> bars = {ChartBar{}})
{
    ChordChart chart;
    chart.meter = meter;
    chart.bars = std::move(bars);
    return chart;
}

// Onset and duration are in seconds, so their musical meaning depends on the score's tempo: at 120
// a minute, 0.5 is one quarter note.
TranscribedNote note(double onset, double duration, float velocity = 1, bool rest = false, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = 40;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = velocity;
    fields.isRest = rest;
    fields.isMuted = muted;
    return TranscribedNote(fields);
}

Score lineScore(TimeSignature signature, std::vector<TranscribedNote> notes, double bpm = 120)
{
    ScoreContent content;
    content.tempo = Tempo(bpm, signature);
    content.notes = std::move(notes);
    return Score(Uuid::random(), std::move(content));
}

// Uses EXPECT because the ASSERT macros need a function that returns void. A refusal makes get_if
// yield null, and then, or when the line is empty, a default note is returned so that the caller's
// checks can still run.
CustomBassLine::Note only(const Score& score, const ChordChart& chart)
{
    const auto result = customBassLine(score, chart);
    const auto* line = std::get_if<CustomBassLine>(&result);
    EXPECT_TRUE(line != nullptr && line->notes.size() == 1);
    return line != nullptr && !line->notes.empty() ? line->notes.front() : CustomBassLine::Note{};
}

TEST(BassLineScoreTest, NotesArePlacedOnBarsAndPulses)
{
    const ChordChart fourFour = chartIn(Meter::fourFour);
    // 2.0 seconds at 120 is four quarters, one full 4/4 bar. The chart holds a single bar, yet the
    // note is still placed in bar 1, past its end.
    const CustomBassLine::Note second = only(lineScore({}, {note(2.0, 0.5)}), fourFour);
    EXPECT_EQ(second.bar, 1);
    EXPECT_DOUBLE_EQ(second.beat, 0);
    EXPECT_DOUBLE_EQ(second.length, 1);
    EXPECT_EQ(second.midi, 40);
    // A hair before the barline counts as the next bar, its downbeat.
    const CustomBassLine::Note early = only(lineScore({}, {note(1.9999999, 0.5)}), fourFour);
    // 1.9999999 seconds is 3.9999998 quarters, which plain flooring would place at the end of bar
    // 0. The beat must be snapped to 0 too, not left a hair below it.
    EXPECT_EQ(early.bar, 1);
    EXPECT_DOUBLE_EQ(early.beat, 0);
    // Six-eight in two pulses: three quarters a bar, a pulse of one and a half.
    const CustomBassLine::Note compound =
        only(lineScore({6, RhythmicValue::eighth}, {note(0.75, 0.75)}), chartIn(Meter::sixEight));
    // 0.75 seconds is 1.5 quarters, exactly one pulse, hence beat 1 and length 1 rather than
    // values counted in quarters or eighths.
    EXPECT_EQ(compound.bar, 0);
    EXPECT_DOUBLE_EQ(compound.beat, 1);
    EXPECT_DOUBLE_EQ(compound.length, 1);
}

TEST(BassLineScoreTest, VelocityRunsFromEightyToOneHundredTwenty)
{
    // The mapping is 80 + 40 × velocity, with the input held to 0…1. 0.7F is slightly below 0.7,
    // so the expected 108 also calls for rounding: cutting off 107.9999995 would give 107.
    const std::vector<std::pair<float, int>> cases{{0, 80},  {0.5F, 100}, {0.7F, 108},
                                                   {1, 120}, {1.5F, 120}, {-1, 80}};
    for (const auto& [velocity, expected] : cases)
        EXPECT_EQ(only(lineScore({}, {note(0, 0.5, velocity)}), chartIn(Meter::fourFour)).velocity, expected)
            << velocity;
}

TEST(BassLineScoreTest, ScoresThatDoNotFitGiveTheirReason)
{
    const Score fourFour = lineScore({}, {note(0, 0.5)});
    // std::get throws if the conversion succeeded, so a line accepted by mistake fails the test as
    // well.
    EXPECT_EQ(std::get<BassLineRefusal>(customBassLine(fourFour, chartIn(Meter::threeFour))),
              BassLineRefusal::meter);
    EXPECT_EQ(std::get<BassLineRefusal>(customBassLine(fourFour, chartIn(Meter{5, 16, 5, 4}))),
              BassLineRefusal::meter);
    // One rest and one muted note: neither sounds, so the score counts as empty although it holds
    // two notes.
    const Score silent = lineScore({}, {note(0, 0.5, 1, true), note(0.5, 0.5, 1, false, true)});
    EXPECT_EQ(std::get<BassLineRefusal>(customBassLine(silent, chartIn(Meter::fourFour))),
              BassLineRefusal::empty);
    // The grouping of the score's signature is not compared.
    const Score grouped =
        lineScore(TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}), {note(0, 1)});
    EXPECT_TRUE(std::holds_alternative<CustomBassLine>(customBassLine(grouped, chartIn(Meter::sevenEight))));
}

TEST(BassLineScoreTest, NewLineScoreTakesTheChartsMetreTempoAndChords)
{
    std::vector<ChartBar> bars(3);
    bars[0].chords = {{0, "C7"}, {2, "N.C."}};
    bars[2].chords = {{2, "G7"}};
    const ChordChart chart = chartIn(Meter::twelveEight, bars);
    const Uuid id = Uuid::random();
    const Score score = makeLineScore(id, "Line", {chart, 90, KeySignature{2, true}, "fiveB"}, Timestamp{});
    EXPECT_EQ(score.id(), id);
    EXPECT_EQ(score.title, "Line");
    EXPECT_EQ(score.tuningID, "fiveB");
    EXPECT_EQ(score.tempo.signature(), TimeSignature(12, RhythmicValue::eighth));
    // The chart's 90 counts dotted quarters and the score's tempo counts quarters: 90 × 1.5 = 135.
    EXPECT_DOUBLE_EQ(score.tempo.bpm(), 135);
    EXPECT_EQ(score.keySignature, (KeySignature{2, true}));
    EXPECT_TRUE(score.notes.empty());
    // Three chord entries go in and two come out, because "N.C." is left out of the grid.
    ASSERT_EQ(score.grid.entries().size(), 2U);
    EXPECT_EQ(score.grid.entries()[0].measure(), 1);
    EXPECT_EQ(score.grid.entries()[0].beat(), 1);
    EXPECT_EQ(score.grid.entries()[1].measure(), 3);
    // Measures and beats count from 1 here, and beats are eighths: pulse 2 of 12/8 starts after 2
    // × 3 = 6 eighths, on beat 7.
    EXPECT_EQ(score.grid.entries()[1].beat(), 7);
    EXPECT_EQ(score.grid.entries()[1].symbol(), "G7");

    // Tempos beyond the score's limits are held to them, 1000 to 400 and 10 to 20, rather than
    // refused.
    const std::vector<std::pair<double, double>> tempos{{1000, 400}, {10, 20}};
    for (const auto& [tempo, bpm] : tempos)
        EXPECT_DOUBLE_EQ(makeLineScore(id, "", {chartIn(Meter::fourFour), tempo}, Timestamp{}).tempo.bpm(),
                         bpm);
    // A meter the score cannot write gives 4/4.
    EXPECT_EQ(makeLineScore(id, "", {chartIn(Meter{7, 16, 7, 4}), 120}, Timestamp{}).tempo.signature(),
              TimeSignature::fourFour());
}

} // namespace
} // namespace qv
