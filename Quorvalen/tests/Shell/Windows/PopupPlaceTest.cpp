/*
 * Checks that keptInside() shifts a popup only as far as needed to lie within a given area.
 */
#include "Shell/Windows/PopupPlace.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PopupPlaceTest, APopupIsMovedJustEnoughToStayInsideTheArea)
{
    const QRect area(0, 0, 1600, 1000);
    struct Case {
        const char* name;
        QPoint place;
        QSize size;
        QPoint expected;
    };
    // The right edge is exclusive: 1400 + 200 = 1600 still fits, while 1500 moves back to 1400.
    // When the popup is too wide for both edges, the left one wins.
    const std::vector<Case> cases = {
        {"inside stays", {100, 100}, {200, 300}, {100, 100}},
        {"past the right edge ends at it", {1500, 100}, {200, 300}, {1400, 100}},
        {"exactly at the right edge stays", {1400, 100}, {200, 300}, {1400, 100}},
        {"past the bottom ends at it", {100, 900}, {200, 300}, {100, 700}},
        {"left of the area starts at it", {-50, -20}, {200, 300}, {0, 0}},
        {"wider than the area keeps to its left", {300, 100}, {2000, 300}, {0, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(popupplace::keptInside(c.place, c.size, area), c.expected) << c.name;
    // The area need not start at zero: 1500 lies left of 1600 and moves there.
    EXPECT_EQ(popupplace::keptInside({1500, 100}, {200, 300}, QRect(1600, 0, 1280, 1024)), QPoint(1600, 100))
        << "a second screen's area";
}

} // namespace
} // namespace qv
