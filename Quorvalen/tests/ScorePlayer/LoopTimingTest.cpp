#include "ScorePlayer/LoopPlan.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LoopTimingTest, CountsThePassesThatBeginWithinTheHorizon)
{
    const struct {
        LoopTiming timing;
        double through;
        std::int64_t passes;
    } cases[] = {
        // A 2 s region started at its start: 12 s ahead need passes 0 to 5.
        {{0, 0, 2, 2}, 12, 6},
        {{0, 0, 2, 2}, 2, 1},
        {{0, 0, 2, 2}, 2.001, 2},
        // Started in the middle: the first pass is the rest of the region.
        {{3, 2, 4, 1}, 12, 7},
        {{3, 2, 4, 1}, 0.5, 1},
        // A region of no length never repeats.
        {{1, 1, 1, 0}, 12, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.timing.passesThrough(c.through), c.passes) << c.through << " " << c.timing.firstSpan;
}

TEST(LoopTimingTest, PlacesPassesAndThePlayheadOnTheLoop)
{
    const LoopTiming middle{3, 2, 4, 1}; // region 2…4 s, started at 3 s
    EXPECT_DOUBLE_EQ(middle.passOffset(0), 0);
    EXPECT_DOUBLE_EQ(middle.passOffset(1), 1);
    EXPECT_DOUBLE_EQ(middle.passOffset(3), 5);

    const struct {
        double elapsed;
        double position;
    } positions[] = {{0, 3}, {0.5, 3.5}, {1, 2}, {1.5, 2.5}, {2.999, 3.999}, {3, 2}, {7.25, 2.25}};
    for (const auto& p : positions)
        EXPECT_NEAR(middle.position(p.elapsed), p.position, 1e-9) << p.elapsed;

    const LoopTiming once{1, 1, 1, 0};
    EXPECT_FALSE(once.repeats());
    EXPECT_DOUBLE_EQ(once.position(5), 6);
}

} // namespace
} // namespace qv
