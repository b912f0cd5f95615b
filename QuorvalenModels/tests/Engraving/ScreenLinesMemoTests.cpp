#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"
#include "QuorvalenModels/Score/Score.h"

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

} // namespace
} // namespace qv
