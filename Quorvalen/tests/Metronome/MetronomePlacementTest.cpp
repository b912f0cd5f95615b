#include "Metronome/MetronomePlacement.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MetronomePlacementTest, CornerPlusStoredOffsetKeptInsideTheArea)
{
    const QRect area(0, 0, 1000, 600);
    const QSize panel(180, 44);
    struct Case {
        QPointF offset;
        QPoint origin;
    };
    const Case cases[] = {
        {{0, 0}, {800, 536}},       // bottom-trailing corner, 20 points in
        {{-100, -50}, {700, 486}},  // moved by the offsets
        {{50, 30}, {800, 536}},     // never beyond the corner
        {{-5000, -5000}, {20, 20}}, // never beyond the opposite edges
        {{-99.6, 0}, {700, 536}},   // whole points
    };
    for (const Case& each : cases)
        EXPECT_EQ(metronomePanelFrame(area, panel, each.offset), QRect(each.origin, panel))
            << each.offset.x() << "," << each.offset.y();
    // A panel wider than the area stays in its corner across; down, it moves as far as there is room.
    EXPECT_EQ(metronomePanelFrame(QRect(0, 0, 100, 100), panel, {-40, -40}).topLeft(), QPoint(-100, 20));
}

TEST(MetronomePlacementTest, OffsetsClampedPerAxis)
{
    const QSizeF area(800, 500);
    const QSizeF panel(220, 66);
    struct Case {
        QPointF offset;
        QPointF clamped;
    };
    const Case cases[] = {
        {{30, 10}, {0, 0}},             // right of or below the corner
        {{-1000, -1000}, {-580, -434}}, // leading and top edges on the area's edges
        {{-100, -20}, {-100, -20}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(clampedMetronomeOffset(each.offset, area, panel), each.clamped);
    // Before the panel is measured its size counts as zero.
    EXPECT_EQ(clampedMetronomeOffset({-1000, -1000}, area, QSizeF(0, 0)), QPointF(-800, -500));
    // Larger than the area on an axis: 0 on that axis.
    EXPECT_EQ(clampedMetronomeOffset({-50, -50}, {200, 500}, panel), QPointF(0, -50));
}

} // namespace
} // namespace qv
