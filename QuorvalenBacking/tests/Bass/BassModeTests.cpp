/*
 * Checks how one rhythmic pattern becomes a bass line in the different modes. generateBassModeLine
 * takes a BassModeRun, which joins chord segments, pattern and mode, and returns timed notes;
 * style and custom give the plain BassLine::generate result, while the others choose their own
 * pitches. The tests run short chord sequences and compare pitches as columns, or compare the
 * rhythm with that of the plain pattern. The texts that modes and patterns are stored as are
 * checked for a round trip too.
 */
#include "BassTestSupport.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::column;
using test::segmentsOf;

// The remaining fields of the run keep their defaults, which tests then override one at a time, as
// with scales and version.
BassModeRun runOf(BassMode mode, BassPattern pattern, std::vector<ChordSegment> segments)
{
    BassModeRun run;
    run.mode = mode;
    run.pattern = pattern;
    run.segments = std::move(segments);
    return run;
}

TEST(BassModeTest, RawTextsRoundTrip)
{
    for (const BassMode mode : allBassModes) {
        EXPECT_EQ(bassModeFromRaw(rawValue(mode)), mode);
    }
    for (const BassPattern pattern : allBassPatterns) {
        EXPECT_EQ(bassPatternFromRaw(rawValue(pattern)), pattern);
    }
    // The lookup respects case, so a capital letter is enough to give no mode.
    EXPECT_FALSE(bassModeFromRaw("Roots").has_value());
    EXPECT_FALSE(bassPatternFromRaw("").has_value());
}

TEST(BassModeTest, StyleAndCustomGiveThePatternLine)
{
    const auto segments = segmentsOf({{"C", 1920}, {"Am7", 1920}});
    // 480 ticks a beat and a swing of 0.5 are passed by hand and must agree with the defaults of
    // BassModeRun, or the comparison below fails.
    const auto pattern = BassLine::generate(segments, BassPattern::bossa, 480, 0.5);
    for (const BassMode mode : {BassMode::style, BassMode::custom}) {
        EXPECT_EQ(generateBassModeLine(runOf(mode, BassPattern::bossa, segments)), pattern);
    }
}

TEST(BassModeTest, RootsKeepTheRhythmOnTheBassNote)
{
    const auto segments = segmentsOf({{"C", 1920}, {"F/A", 1920}});
    const auto pattern = BassLine::generate(segments, BassPattern::funk, 480, 0.5);
    const auto roots = generateBassModeLine(runOf(BassMode::roots, BassPattern::funk, segments));
    ASSERT_EQ(roots.size(), pattern.size());
    for (std::size_t k = 0; k < roots.size(); ++k) {
        EXPECT_EQ(roots[k].tick, pattern[k].tick);
        EXPECT_EQ(roots[k].duration, pattern[k].duration);
        EXPECT_EQ(roots[k].velocity, pattern[k].velocity);
        // The slash decides the second bar: F/A is held on A at 33, not on F.
        EXPECT_EQ(roots[k].midi, pattern[k].tick < 1920 ? 36 : 33);
    }
}

TEST(BassModeTest, ArpeggiosWalkUpAndDownTheChord)
{
    const auto c =
        generateBassModeLine(runOf(BassMode::arpeggio, BassPattern::roots8, segmentsOf({{"C", 1920}})));
    // The C triad is filled up with its octave, 36 40 43 48, and turns without repeating the top
    // or the bottom note.
    EXPECT_EQ(column(c, &NoteEvent::midi), (std::vector<std::int64_t>{36, 40, 43, 48, 43, 40, 36, 40}));
    const auto g7 = generateBassModeLine(
        runOf(BassMode::arpeggio, BassPattern::roots8, segmentsOf({{"C", 240}, {"G7", 1920}})));
    // One eighth of C comes first, then G7 starts anew from its own bass at 31. Its four chord
    // tones reach up to 41, so no octave is added before the turn.
    EXPECT_EQ(column(g7, &NoteEvent::midi), (std::vector<std::int64_t>{36, 31, 35, 38, 41, 38, 35, 31, 35}));
}

TEST(BassModeTest, ScaleRunsTurnAtTheRegisterEnds)
{
    auto run = runOf(BassMode::scale, BassPattern::roots8, segmentsOf({{"C", 7680}}));
    const auto notes = column(generateBassModeLine(run), &NoteEvent::midi);
    // Four bars of 1920 ticks at one note per 240 make 32 notes, long enough for the run to reach
    // the top and turn.
    ASSERT_EQ(notes.size(), 32u);
    EXPECT_EQ(notes[0], 36);
    EXPECT_EQ(notes[1], 38);
    const auto top = std::max_element(notes.begin(), notes.end());
    EXPECT_EQ(*top, 48);
    // max_element finds the first of equal maxima, so this looks at the first time the line meets
    // 48 and rules out both a repeat and a climb beyond it.
    EXPECT_LT(*(top + 1), 48);
    // The next chord's run goes on from where the line is, in the direction it had.
    const auto onward = generateBassModeLine(
        runOf(BassMode::scale, BassPattern::roots8, segmentsOf({{"C", 480}, {"G", 960}})));
    // Two eighths of C, then four of G: the run goes from 38 up to 40 instead of jumping to a G.
    EXPECT_EQ(column(onward, &NoteEvent::midi), (std::vector<std::int64_t>{36, 38, 40, 43, 45, 47}));
    // A user scale with no note in 0…11 leaves no candidate: the folded bass note repeats.
    run.scales = BassScales{{"C", {13}}};
    for (const std::int64_t note : column(generateBassModeLine(run), &NoteEvent::midi)) {
        EXPECT_EQ(note, 36);
    }
}

TEST(BassModeTest, StretchesWithoutChordsDropTheirRhythmInEveryMode)
{
    const auto segments = segmentsOf({{"C", 1920}, {"", 1920}, {"G", 1920}});
    for (const BassMode mode : {BassMode::roots, BassMode::arpeggio, BassMode::scale, BassMode::line}) {
        for (const NoteEvent& event : generateBassModeLine(runOf(mode, BassPattern::roots8, segments))) {
            // The chordless bar covers ticks 1920 to 3839; a note at exactly 3840 already belongs
            // to the G bar.
            EXPECT_TRUE(event.tick < 1920 || event.tick >= 3840) << rawValue(mode);
        }
    }
}

TEST(BassModeTest, ComposedLinesAnswerARepeatedShapeWithTheSameFigure)
{
    const auto segments = segmentsOf({{"C7", 1920}, {"F7", 1920}, {"C7", 1920}, {"G7", 1920}, {"C7", 1920}});
    auto run = runOf(BassMode::line, BassPattern::roots8, segments);
    for (std::int64_t version = 0; version < 4; ++version) {
        run.version = version;
        const auto line = generateBassModeLine(run);
        ASSERT_EQ(line.size(), 40u);
        // A second call with the same run must give the same line, so the variety comes from
        // version and not from hidden state.
        EXPECT_EQ(line, generateBassModeLine(run));
        for (const NoteEvent& event : line) {
            EXPECT_GE(event.midi, 28);
            EXPECT_LE(event.midi, 48);
        }
        // Bar 1 reuses bar 0's figure from its own start note, all but the approach at its end.
        for (std::size_t k = 1; k + 1 < 8; ++k) {
            EXPECT_EQ(line[8 + k].midi - line[8].midi, line[k].midi - line[0].midi)
                << version << " note " << k;
        }
    }
    run.version = 0;
    const auto first = generateBassModeLine(run);
    run.version = 1;
    // Pitches alone are compared, so versions 0 and 1 must differ in melody; a change of velocity
    // or timing would not count.
    EXPECT_NE(column(first, &NoteEvent::midi), column(generateBassModeLine(run), &NoteEvent::midi));
}

} // namespace
} // namespace qv
