/*
 * Checks the geometry patchCables gives for stage frames in list order: one cord with two plugs
 * between neighbours. A cable within a row hangs from 46 below the higher top, while one that
 * wraps passes under the first row. Only rectangles and paths are compared; nothing is painted.
 */
#include "PedalWindow/PatchCableGeometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PatchCables, OneCableAndTwoPlugsPerConsecutivePair)
{
    EXPECT_TRUE(patchCables({}, 1).empty());
    EXPECT_TRUE(patchCables({QRectF(0, 0, 100, 200)}, 1).empty());
    const std::vector<QRectF> stages{QRectF(0, 0, 100, 200), QRectF(146, 0, 60, 90),
                                     QRectF(252, 0, 100, 200)};
    const auto cables = patchCables(stages, 1);
    ASSERT_EQ(cables.size(), 2u);
    // The first plug touches the left stage's right edge, the second the right stage's left edge.
    EXPECT_EQ(cables[0].firstPlug, QRectF(100, 42, 7, 8));
    // The gap runs from 100 to 146, so a plug 7 wide that ends at 146 starts at 139.
    EXPECT_EQ(cables[0].secondPlug, QRectF(139, 42, 7, 8));
    EXPECT_EQ(cables[1].firstPlug.left(), 206);
    EXPECT_EQ(cables[1].secondPlug.right(), 252);
}

TEST(PatchCables, MetricsScaleWithFloors)
{
    const CableMetrics half = CableMetrics::at(0.5);
    // Half of 7 x 8 would be 3.5 x 4, so the floors of 5 and 6 take over.
    EXPECT_EQ((std::array{half.plugWidth, half.plugHeight, half.cordWidth, half.highlightWidth}),
              (std::array{5.0, 6.0, 3.5, 1.0}));
    const CableMetrics twice = CableMetrics::at(2);
    EXPECT_EQ((std::array{twice.plugWidth, twice.plugHeight, twice.cordWidth}),
              (std::array{14.0, 16.0, 10.0}));
    EXPECT_DOUBLE_EQ(twice.highlightWidth, 2.8);
}

TEST(PatchCables, RowsAreTellingApartByMoreThanOnePoint)
{
    // A taller stage later on the first row sets where the wrapped cable runs.
    const QRectF a(0, 0, 100, 150);
    // Its top of 0.5 keeps it on a's row, where its bottom at 300.5 is the lowest.
    const QRectF tallOnRow(400, 0.5, 100, 300);
    for (const double drop : {1.0, 1.01}) {
        const QRectF b(0, drop, 100, 150);
        const auto cables = patchCables({a, b, tallOnRow}, 1);
        const QRectF box = cables[0].cord.boundingRect();
        if (drop == 1.0) {
            EXPECT_NEAR(cables[0].cord.pointAtPercent(1).y(), 46, 1e-9)
                << "same row: hangs from the higher top";
            EXPECT_LT(box.bottom(), 46 + 34) << "same row";
        } else {
            EXPECT_NEAR(box.bottom(), 300.5 + 26, 1e-6) << "runs under the lowest stage of the first row";
            EXPECT_NEAR(cables[0].cord.pointAtPercent(1).y(), drop + 46, 1e-9);
        }
    }
}

TEST(PatchCables, HangingCablesDroopAlikeWhateverTheirSpan)
{
    const QRectF left(0, 20, 100, 150);
    const auto near = patchCables({left, QRectF(146, 0, 100, 150)}, 1);
    // The gap grows from 46 to 846, yet the cord's middle must hang equally low.
    const auto far = patchCables({left, QRectF(946, 0, 100, 150)}, 1);
    EXPECT_NEAR(near[0].cord.pointAtPercent(0).y(), 46, 1e-9) << "from the higher of the two tops";
    EXPECT_NEAR(near[0].cord.pointAtPercent(0.5).y(), far[0].cord.pointAtPercent(0.5).y(), 1e-9);
}

} // namespace
} // namespace qv
