/*
 * Checks the arithmetic of looped playback: snapping a selected time span to whole measures,
 * finding where playback starts inside a region, and counting the passes of a loop. Regions
 * include their start but not their end. A loop schedule has a first pass of its own length,
 * followed by passes of equal length.
 */
#include "QuorvalenModels/Score/PlaybackRegion.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PlaybackRegionTest, SnapsToWholeMeasures)
{
    struct Row {
        double start, end;
        double measure, score;
        std::optional<PlaybackRegion> expected;
    };
    // Edges move outwards to measure lines: with 2 s measures, 2.5 to 3.6 becomes 2 to 4, in
    // either order of the ends. The result stays within the score, so 7.1 to 8.9 ends at 9 and not
    // at 10. A span of only 0.3 s gives no region, nor does a zero measure or score length.
    const Row rows[] = {
        {2.9, 3.2, 2, 9, std::nullopt},
        {2.5, 3.6, 2, 9, PlaybackRegion{2, 4}},
        {7.1, 8.9, 2, 9, PlaybackRegion{6, 9}},
        {3.6, 2.5, 2, 9, PlaybackRegion{2, 4}},
        {0, 1, 2, 1, std::nullopt},
        {0, 4, 0, 9, std::nullopt},
        {0, 4, 2, 0, std::nullopt},
        {-3, 1.5, 2, 9, PlaybackRegion{0, 2}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ((PlaybackRegion{row.start, row.end}).snappedToMeasures(row.measure, row.score),
                  row.expected)
            << row.start << "…" << row.end;
    }
}

TEST(PlaybackRegionTest, ContainsAndStartPosition)
{
    const PlaybackRegion region = PlaybackRegion::between(4, 2);
    EXPECT_EQ(region, (PlaybackRegion{2, 4}));
    EXPECT_EQ(region.duration(), 2);
    EXPECT_TRUE(region.contains(2));
    EXPECT_TRUE(region.contains(3.999));
    EXPECT_FALSE(region.contains(4));
    // A position outside the region goes to its start; one inside is kept.
    EXPECT_EQ(region.startPosition(5), 2);
    EXPECT_EQ(region.startPosition(3), 3);
}

TEST(LoopScheduleTest, PassesAndBoundaries)
{
    EXPECT_FALSE(LoopSchedule::make(0, 8));
    EXPECT_FALSE(LoopSchedule::make(4, -1));
    const LoopSchedule schedule = *LoopSchedule::make(4, 8);
    // Pass 1 ends at 4 and pass 2 at 4 + 8 = 12. A time exactly on a boundary still belongs to the
    // pass that ends there. Huge times stop at a count that fits in 64 bits.
    const std::pair<double, std::int64_t> rows[] = {{4, 1},    {4.1, 2}, {12, 2},
                                                    {12.1, 3}, {0, 1},   {1e300, 9000000000000000000}};
    for (auto [time, passes] : rows) {
        EXPECT_EQ(schedule.passCount(time), passes) << time;
    }
    EXPECT_EQ(schedule.boundary(1), 4);
    // 4 + 2 * 8 = 20: the first pass and two full loops.
    EXPECT_EQ(schedule.boundary(3), 20);
    EXPECT_EQ(schedule.boundary(0), 0);
}

} // namespace
} // namespace qv
