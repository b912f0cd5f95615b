#include "ScorePlayer/TimelineScale.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// 4/4 at 120 bpm: a measure lasts 2 s, a quarter 0.5 s.
TimelineScale scaleOf(double duration)
{
    return TimelineScale(duration, Tempo(120, TimeSignature()));
}

TEST(TimelineScaleTest, DragsMakeRegionsSnappedToQuarters)
{
    const auto scale = scaleOf(8); // 800 points wide: 100 points a second
    const struct {
        double x1, x2;
        std::optional<PlaybackRegion> region;
    } cases[] = {
        {110, 260, PlaybackRegion{1.0, 3.0}},
        {260, 110, PlaybackRegion{1.0, 3.0}}, // right to left: the same region
        {100, 120, std::nullopt},             // less than half a quarter
        {-50, 30, PlaybackRegion{0, 0.5}},    // clamped to the start
        {750, 900, PlaybackRegion{7.5, 8}},   // never beyond the score
    };
    for (const auto& c : cases)
        EXPECT_EQ(scale.regionForDrag(c.x1, c.x2, 800), c.region) << c.x1 << "→" << c.x2;
}

TEST(TimelineScaleTest, MeasuresNameRegionsAndStepThePlayhead)
{
    const auto scale = scaleOf(8);
    EXPECT_EQ(scale.measureAt(0), 1);
    EXPECT_EQ(scale.measureAt(3.99), 2);
    EXPECT_EQ(scale.measureAt(4), 3);
    // A region ending on a bar line is named by the last measure inside it.
    EXPECT_EQ(scale.lastMeasureOf({2, 4}), 2);
    EXPECT_EQ(scale.regionOnMeasureAt(2.5), (PlaybackRegion{2, 4}));
    EXPECT_EQ(scale.regionExtended({2, 4}), (PlaybackRegion{2, 6}));
    EXPECT_EQ(scale.regionExtended({4, 8}), (PlaybackRegion{4, 8}));

    EXPECT_DOUBLE_EQ(scale.playheadStepDown(3), 2);
    EXPECT_DOUBLE_EQ(scale.playheadStepDown(2), 0);
    EXPECT_DOUBLE_EQ(scale.playheadStepDown(0.5), 0);
    EXPECT_DOUBLE_EQ(scale.playheadStepDown(0), 0);
    EXPECT_DOUBLE_EQ(scale.playheadStepUp(0.5), 2);
    EXPECT_DOUBLE_EQ(scale.playheadStepUp(7), 7); // the last measure: nowhere to go
}

TEST(TimelineScaleTest, TicksNumberTheMeasuresThatHaveRoom)
{
    // An empty score still shows one measure.
    const auto empty = scaleOf(0);
    EXPECT_DOUBLE_EQ(empty.total(), 2);
    const auto one = empty.ticks(100);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_TRUE(one[0].major);
    EXPECT_EQ(one[0].label, 1);
    EXPECT_FALSE(one[1].major);

    // 24 points a measure: every other one numbered; 20 points: none.
    const auto four = scaleOf(8);
    const auto every = four.ticks(4 * 24);
    EXPECT_EQ(every[0].label, 1);
    EXPECT_FALSE(every[1].label);
    EXPECT_FALSE(every[1].major);
    EXPECT_EQ(every[2].label, 3);
    for (const auto& tick : four.ticks(4 * 20))
        EXPECT_FALSE(tick.label);
    EXPECT_DOUBLE_EQ(four.ticks(400)[3].x, 300);

    EXPECT_EQ(scaleOf(2 * 1999).ticks(2000).size(), 2000u);
    EXPECT_TRUE(scaleOf(2 * 2000).ticks(2000).empty());
}

TEST(TimelineScaleTest, SignatureChangesPlaceTheTicks)
{
    // Measure 2 in 2/4: bar lines at 0, 2, 3, 5 s.
    const Tempo tempo(120, TimeSignature());
    const MeasureMap map(tempo, {SignatureChange(2, TimeSignature(2, RhythmicValue::quarter)),
                                 SignatureChange(3, TimeSignature())});
    const TimelineScale scale(5, tempo, map);
    const auto ticks = scale.ticks(500);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_DOUBLE_EQ(ticks[1].x, 200);
    EXPECT_DOUBLE_EQ(ticks[2].x, 300);
    EXPECT_EQ(scale.measureAt(2.5), 2);
    EXPECT_DOUBLE_EQ(scale.timeOfMeasure(3), 3);
}

} // namespace
} // namespace qv
