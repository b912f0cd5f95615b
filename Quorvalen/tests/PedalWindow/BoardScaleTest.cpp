/*
 * Feeds boardScale pedal widths, a board-mode flag, a compact flag and the board's width, and
 * compares the scale with sums worked by hand. A fit is the width less 80, divided by the item
 * widths plus 46 between neighbours; the cases then pin the limits put on that fit.
 */
#include "PedalWindow/BoardScale.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// An empty width stands for an unmeasured pedal, which the sums count as 128.
std::vector<std::optional<double>> widths(std::size_t count, std::optional<double> width)
{
    return std::vector<std::optional<double>>(count, width);
}

TEST(BoardScale, FitsTheBoardInOneOrTwoRows)
{
    struct Case {
        const char* name;
        BoardScaleInput input;
        double expected;
    };
    // In the 0.7 case one row gives 520 / 1376, under half; the row of seven then gives 520 / 696,
    // about 0.75, which is cut to 0.7.
    const Case cases[] = {
        // 920 / (4 x 128 + 60 + 60 + 104 + 6 x 46)
        {"four unmeasured pedals fit one row", {widths(4, std::nullopt), true, false, 1000}, 920.0 / 1012},
        // Thirteen widths fit below half size: the first seven give the smaller fit.
        {"ten pedals wrap to two rows", {widths(10, 150.0), true, false, 1000}, 920.0 / 1326},
        {"a wide board never enlarges", {widths(1, 100.0), true, false, 3000}, 1},
        {"two rows never pass 0.7", {widths(10, 60.0), true, false, 600}, 0.7},
        {"two rows never drop below 0.45", {widths(22, 300.0), true, false, 1000}, 0.45},
        {"the window's category view is full size", {widths(6, 300.0), false, false, 400}, 1},
        {"nothing shown", {{}, true, true, 1000}, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(boardScale(c.input), c.expected, 1e-9) << c.name;
}

TEST(BoardScale, CompactFormStaysWithinItsClampInEitherMode)
{
    for (const bool boardMode : {false, true}) {
        EXPECT_DOUBLE_EQ(boardScale({widths(1, 100.0), boardMode, true, 3000}), 0.5);
        EXPECT_DOUBLE_EQ(boardScale({widths(22, 300.0), boardMode, true, 1000}), 0.3);
    }
    // Inside the clamp; only board mode counts the two stages.
    EXPECT_NEAR(boardScale({widths(6, 300.0), false, true, 1000}), 920.0 / (1800 + 104 + 6 * 46), 1e-9);
    EXPECT_NEAR(boardScale({widths(6, 300.0), true, true, 1000}), 920.0 / (1800 + 120 + 104 + 8 * 46), 1e-9);
}

TEST(BoardScale, AvailableWidthHasAFloorOf200)
{
    // 200 / (128 + 60 + 60 + 104 + 3 x 46) whatever the board's narrower width.
    const double floor = 200.0 / 490;
    // 280 less 80 is exactly 200, the edge of the floor; the others fall below it.
    for (const double width : {280.0, 100.0, 0.0, -50.0})
        EXPECT_NEAR(boardScale({widths(1, std::nullopt), true, true, width}), floor, 1e-9) << width;
}

} // namespace
} // namespace qv
