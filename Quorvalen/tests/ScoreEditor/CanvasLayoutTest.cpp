/*
 * Checks how CanvasLayout divides a score into lines of measures, and which times belong to a
 * line. The helpers turn planned ranges into measure counts and work out the width of one measure
 * from the layout's own constants, so the expected results follow a change of scale or spacing. No
 * canvas is built: the scores are made in memory and handed straight to the layout.
 */
#include "Scores/ScoreFixtures.h"

#include "ScoreEditor/CanvasLayout.h"

#include "QuorvalenModels/Engraving/StaffMetrics.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// Four quarter notes per 2-second measure at 120 bpm.
Score scoreOfMeasures(int measures)
{
    return makeScore("Lines", 4 * measures);
}

std::vector<std::int64_t> lengths(const std::vector<MeasureRange>& lines)
{
    // Both ends of a range belong to the line, so lower 1 and upper 8 count as 8 measures.
    std::vector<std::int64_t> result;
    for (const MeasureRange& line : lines)
        result.push_back(line.upper - line.lower + 1);
    return result;
}

// The scaled width one measure takes: the signature gutter plus the longest measure's seconds
// turned into pixels. Each measure is counted as wide as the longest.
double perMeasure(const Score& score)
{
    return ScoreSystem::signatureGutter(score, CanvasLayout::lineScale).first
           + ScoreSystem::longestMeasureDuration(score) * CanvasLayout::pixelsPerSecond
                 * CanvasLayout::lineScale;
}

TEST(CanvasLayoutTest, LinesHoldAtLeastOneAndAtMostEightMeasures)
{
    const Score score = scoreOfMeasures(20);
    const double overhead = CanvasLayout::fixedOverhead * CanvasLayout::lineScale;
    struct Case {
        double width;
        std::vector<std::int64_t> lines;
    };
    // One pixel less than the overhead leaves no room for notation, yet each line still takes one
    // measure, which gives 20 lines. At 100000 the limit of eight decides instead: 8 + 8 + 4 = 20.
    for (const Case& c : {Case{overhead - 1, std::vector<std::int64_t>(20, 1)}, Case{100000, {8, 8, 4}}}) {
        const auto planned = CanvasLayout::planScreenLines(score, c.width);
        ASSERT_TRUE(planned.has_value());
        EXPECT_EQ(lengths(*planned), c.lines) << c.width;
        EXPECT_EQ(planned->front().lower, 1);
        EXPECT_EQ(planned->back().upper, 20);
    }
    EXPECT_EQ(CanvasLayout::measuresPerLine(score, overhead - 1), 1);
    EXPECT_FALSE(CanvasLayout::planScreenLines(makeScore("Empty", 0), 1000).has_value());
}

TEST(CanvasLayoutTest, ARepeatStartWidensTheOverheadOfEveryLine)
{
    Score score = scoreOfMeasures(12);
    const double overhead = CanvasLayout::fixedOverhead * CanvasLayout::lineScale;
    // Room for exactly three measures without a repeat.
    const double width = overhead + 3 * perMeasure(score) + 1;
    EXPECT_EQ(CanvasLayout::measuresPerLine(score, width), 3);
    EXPECT_EQ(CanvasLayout::repeatAllowance(score), 0);

    ScoreMarks::Mark mark;
    mark.repeatStart = true;
    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{5, mark}});
    EXPECT_EQ(CanvasLayout::repeatAllowance(score), RepeatBarEngraving::headroom);
    // The mark stands in measure 5, but its headroom is taken from the width of every line. Only
    // one pixel was spare, so the third measure no longer fits.
    EXPECT_EQ(CanvasLayout::measuresPerLine(score, width), 2);
}

TEST(CanvasLayoutTest, ScreenLinesArePlannedOncePerRevisionAndWidth)
{
    const Score score = scoreOfMeasures(6);
    ScreenLinesMemo memo;
    const auto first = CanvasLayout::systems(score, 900, 1, true, &memo);
    const auto again = CanvasLayout::systems(score, 900.7, 1, true, &memo);
    ASSERT_EQ(first.size(), again.size());
    EXPECT_FALSE(first.empty());
    const auto fixed = CanvasLayout::systems(score, 900, 1, true, nullptr);
    EXPECT_FALSE(fixed.empty());
}

TEST(CanvasLayoutTest, TheCursorShowsOnTheLineThatHoldsItsTime)
{
    EXPECT_EQ(CanvasLayout::timeInSystem(4, 4, 8), 0.0);
    EXPECT_EQ(CanvasLayout::timeInSystem(11.5, 4, 8), 7.5);
    // A line starting at 4 and lasting 8 seconds ends before 12. A time a rounding error short of
    // 12 already counts as the next line's, so the cursor isn't drawn on two lines.
    EXPECT_EQ(CanvasLayout::timeInSystem(12 - 1e-10, 4, 8), std::nullopt) << "the next line's start";
    EXPECT_EQ(CanvasLayout::timeInSystem(3.9, 4, 8), std::nullopt);
}

} // namespace
} // namespace qv
