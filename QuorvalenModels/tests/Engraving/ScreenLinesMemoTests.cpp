#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"
#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::noteAt;

TEST(ScreenLinesMemoTest, ComputesOncePerKey)
{
    ScreenLinesMemo memo;
    const Uuid score = Uuid::random();
    int calls = 0;
    const auto absent = [&] {
        ++calls;
        return ScreenLinesMemo::Groups{};
    };
    EXPECT_FALSE(memo.lineGroups(ScreenLinesMemo::Key::of(score, 1, 800.4, true), absent));
    EXPECT_FALSE(memo.lineGroups(ScreenLinesMemo::Key::of(score, 1, 800.9, true), absent));
    EXPECT_EQ(calls, 1);
    const auto some = [&] {
        ++calls;
        return ScreenLinesMemo::Groups{{{1, 4}}};
    };
    EXPECT_TRUE(memo.lineGroups(ScreenLinesMemo::Key::of(score, 1, 801.0, true), some));
    EXPECT_TRUE(memo.lineGroups(ScreenLinesMemo::Key::of(score, 1, 801.0, false), some));
    EXPECT_EQ(calls, 3);
    // A version that is not a number never matches, so the plan is made again.
    memo.lineGroups(ScreenLinesMemo::Key::of(score, std::nan(""), 801, false), some);
    memo.lineGroups(ScreenLinesMemo::Key::of(score, std::nan(""), 801, false), some);
    EXPECT_EQ(calls, 5);
}

TEST(ScreenLinesMemoTest, MeasureExtentsOfAPlayedScore)
{
    Score score = test::scoreWithNotes({noteAt(7.5, 1)});
    score.origin = ScoreContent::Origin::played;
    const auto extents = ScreenLinesMemo::measureExtents(score);
    ASSERT_EQ(extents.size(), 5u);
    for (std::size_t m = 0; m < 5; ++m) {
        EXPECT_DOUBLE_EQ(extents[m].first, 2);
        EXPECT_DOUBLE_EQ(extents[m].second, m == 3 ? 0.5 : 0) << m;
    }
    score.notes = {noteAt(6, 2)};
    const auto onBar = ScreenLinesMemo::measureExtents(score);
    ASSERT_EQ(onBar.size(), 4u);
    EXPECT_DOUBLE_EQ(onBar[3].second, 0);
    score.notes = {noteAt(-3, 1)};
    EXPECT_TRUE(ScreenLinesMemo::measureExtents(score).empty());
    EXPECT_TRUE(ScreenLinesMemo::measureExtents(test::scoreWithNotes({})).empty());
}

// Every measure a score may hold is measured, written or played; a score whose notes reach
// past the last one says so, and nothing past it is measured.
TEST(ScreenLinesMemoTest, EveryMeasureAScoreMayHoldIsMeasured)
{
    // 4/4 at 120 per minute: two seconds a measure.
    const double lastMeasure = static_cast<double>(maximumMeasureNumber - 1) * 2;
    for (const auto origin : {ScoreContent::Origin::written, ScoreContent::Origin::played}) {
        for (const bool past : {false, true}) {
            Score score = test::scoreWithNotes({noteAt(0), noteAt(lastMeasure + (past ? 2 : 0), 2)});
            score.origin = origin;
            EXPECT_EQ(ScreenLinesMemo::measureExtents(score).size(),
                      static_cast<std::size_t>(maximumMeasureNumber))
                << past;
            EXPECT_EQ(score.reachesPastLastMeasure(), past);
        }
    }
}

} // namespace
} // namespace qv
