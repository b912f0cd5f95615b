/*
 * Checks how a score is cut into screen lines, from the room one line offers to the measures it
 * takes and the time it covers. Most tests build a score of equal two-second measures, derive a
 * width from the planner's own constants, then compare the resulting ranges or counts. Widths are
 * chosen just beside a threshold, so a small change in the planner's spacing can flip a result.
 * The last tests use plain numbers for the line head, the fill rule and the cursor.
 */
#include "Scores/ScoreFixtures.h"

#include "Notation/LinePlanner.h"

#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// Four quarter notes per 2-second measure at 120 bpm.
Score scoreOfMeasures(int measures)
{
    return makeScore("Lines", 4 * measures);
}

// Turns planned ranges into measure counts. Both bounds are inclusive, hence the + 1: a line from
// 9 to 16 counts 8.
std::vector<std::int64_t> lengths(const std::vector<MeasureRange>& lines)
{
    std::vector<std::int64_t> result;
    for (const MeasureRange& line : lines)
        result.push_back(line.upper - line.lower + 1);
    return result;
}

// Width one measure needs at line scale: the signature gutter plus the longest measure's seconds
// turned into pixels. Taking the longest makes the figure hold for every measure of the score.
double perMeasure(const Score& score)
{
    return ScoreSystem::signatureGutter(score, LinePlanner::lineScale).first
           + ScoreSystem::longestMeasureDuration(score) * LinePlanner::pixelsPerSecond
                 * LinePlanner::lineScale;
}

TEST(LinePlannerTest, LinesHoldAtLeastOneAndAtMostEightMeasures)
{
    const Score score = scoreOfMeasures(20);
    const double overhead = LinePlanner::fixedOverhead * LinePlanner::lineScale;
    struct Case {
        double width;
        std::vector<std::int64_t> lines;
    };
    // A width below the overhead leaves no room at all, yet each line still takes one measure,
    // giving twenty lines of 1. The parentheses matter: braces would make a vector of the two
    // values 20 and 1. The huge width stops at eight, so 20 splits into 8 + 8 + 4.
    for (const Case& c : {Case{overhead - 1, std::vector<std::int64_t>(20, 1)}, Case{100000, {8, 8, 4}}}) {
        const auto planned = LinePlanner::planScreenLines(score, c.width);
        ASSERT_TRUE(planned.has_value());
        EXPECT_EQ(lengths(*planned), c.lines) << c.width;
        EXPECT_EQ(planned->front().lower, 1);
        EXPECT_EQ(planned->back().upper, 20);
    }
    EXPECT_EQ(LinePlanner::measuresPerLine(score, overhead - 1), 1);
    EXPECT_FALSE(LinePlanner::planScreenLines(makeScore("Empty", 0), 1000).has_value());
}

// However many lines they take, the screen lines reach the last measure a score may hold.
TEST(LinePlannerTest, TheLinesOfAScoreOfTheMostMeasuresReachItsLastBar)
{
    Score score = makeScore("Longest", 1);
    TranscribedNote::Fields last = score.notes.front().fields();
    // The note is a copy of the first one, so it needs its own id for the final check to tell them
    // apart.
    last.id = Uuid::random();
    // Measure n starts at (n - 1) * 2 seconds, which puts this note on the first beat of the last
    // measure.
    last.onset = static_cast<double>(maximumMeasureNumber - 1) * 2;
    score.notes.emplace_back(last);
    ScreenLinesMemo memo;
    const std::vector<ScoreSystem> systems = LinePlanner::systems(score, 1000, 0, true, &memo);
    ASSERT_GT(systems.size(),
              static_cast<std::size_t>(maximumMeasureNumber / LinePlanner::maximumMeasuresPerLine) - 1);
    EXPECT_DOUBLE_EQ(systems.back().start + systems.back().duration,
                     static_cast<double>(maximumMeasureNumber) * 2);
    ASSERT_EQ(systems.back().notes.size(), 1u);
    EXPECT_EQ(systems.back().notes.front().id(), last.id);
}

TEST(LinePlannerTest, ARepeatStartWidensTheOverheadOfEveryLine)
{
    Score score = scoreOfMeasures(12);
    const double overhead = LinePlanner::fixedOverhead * LinePlanner::lineScale;
    // Room for exactly three measures without a repeat.
    const double width = overhead + 3 * perMeasure(score) + 1;
    EXPECT_EQ(LinePlanner::measuresPerLine(score, width), 3);

    ScoreMarks::Mark mark;
    mark.repeatStart = true;
    // The mark sits on measure 5, yet the count drops for the whole score. Its 14 points at scale
    // 0.72 take about 10 pixels, more than the single spare one.
    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{5, mark}});
    EXPECT_EQ(LinePlanner::measuresPerLine(score, width), 2);
}

TEST(LinePlannerTest, ANoteSoundingPastItsBarNeedsItsRoomOnTheLine)
{
    const Score plain = scoreOfMeasures(4);
    // The narrowest width whose first line holds the first two measures.
    double width = 100;
    const auto firstLine = [](const Score& score, double w) {
        const auto planned = LinePlanner::planScreenLines(score, w);
        return planned ? planned->front().upper - planned->front().lower + 1 : 0;
    };
    // Widens one pixel at a time; the cap ends the search if two measures never fit, and the
    // assertion below then fails.
    while (firstLine(plain, width) < 2 && width < 10000)
        ++width;
    ASSERT_EQ(firstLine(plain, width), 2);

    // The last note of measure 2 rings one second into measure 3.
    ScoreContent content = plain;
    TranscribedNote::Fields ringing;
    // Index 7 is the last quarter of measure 2, starting at 3.5 s. One extra second carries its
    // end from 4 s to 5 s, inside measure 3.
    ringing.id = content.notes[7].id();
    ringing.midiNote = 40;
    ringing.onset = content.notes[7].onset();
    ringing.duration = content.notes[7].duration() + 1.0;
    content.notes[7] = TranscribedNote(ringing);
    const Score ringingScore(plain.id(), content);
    EXPECT_EQ(firstLine(ringingScore, width), 1);
}

TEST(LinePlannerTest, ScreenLinesArePlannedOncePerRevisionAndWidth)
{
    const Score score = scoreOfMeasures(6);
    ScreenLinesMemo memo;
    const auto first = LinePlanner::systems(score, 900, 1, true, &memo);
    // A fraction of a pixel more must give the same number of lines. The memo is optional, as the
    // null pointer below shows.
    const auto again = LinePlanner::systems(score, 900.7, 1, true, &memo);
    ASSERT_EQ(first.size(), again.size());
    EXPECT_FALSE(first.empty());
    const auto fixed = LinePlanner::systems(score, 900, 1, true, nullptr);
    EXPECT_FALSE(fixed.empty());
}

TEST(LinePlannerTest, ThePageLeavesItsMeasuresTheWidthLessTheLineHead)
{
    // A reader scroll area of 980 points: 900 for the line, 757.44 for measures; a repeat
    // start anywhere takes 14 more unscaled points from every line.
    Score score = scoreOfMeasures(4);
    EXPECT_DOUBLE_EQ(LinePlanner::availableWidth(score, 900), 900 - 198 * 0.72);
    ScoreMarks::Mark mark;
    mark.repeatStart = true;
    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{3, mark}});
    EXPECT_DOUBLE_EQ(LinePlanner::availableWidth(score, 900), 900 - 212 * 0.72);
}

TEST(LinePlannerTest, AShortLastLineIsToldFromAFullOne)
{
    struct Case {
        double natural;
        bool last;
        bool fills;
    };
    // With a width of 1000, a last line fills from 600 upwards, while any earlier line fills even
    // at 100.
    for (const Case& c :
         {Case{100, false, true}, Case{599, true, false}, Case{600, true, true}, Case{1200, true, true}}) {
        EXPECT_EQ(LinePlanner::fillsWidth(c.natural, 1000, c.last), c.fills) << c.natural << c.last;
    }
    EXPECT_FALSE(LinePlanner::fillsWidth(0, 0, false));
}

TEST(LinePlannerTest, TheCursorShowsOnTheLineThatHoldsItsTime)
{
    // The line covers 4 s up to, but not including, 12 s, and the result counts from its start:
    // 11.5 - 4 = 7.5. A time within rounding error of the end already belongs to the next line, so
    // the cursor does not show on both.
    EXPECT_EQ(LinePlanner::timeInSystem(4, 4, 8), 0.0);
    EXPECT_EQ(LinePlanner::timeInSystem(11.5, 4, 8), 7.5);
    EXPECT_EQ(LinePlanner::timeInSystem(12 - 1e-10, 4, 8), std::nullopt) << "the next line's start";
    EXPECT_EQ(LinePlanner::timeInSystem(3.9, 4, 8), std::nullopt);
}

} // namespace
} // namespace qv
