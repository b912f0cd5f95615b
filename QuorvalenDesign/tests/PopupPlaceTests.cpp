/*
 * Checks where a popup is put: inside a screen area, off the buttons that confirm a window, and
 * below its anchor. The first two tests are pure geometry on made-up rectangles. The last one
 * shows a real window, collects its confirming buttons and checks that a popup placed under the
 * anchor misses them. Areas and button rectangles are in global coordinates there, so they can be
 * compared directly.
 */
#include "QuorvalenDesign/PopupPlace.h"

#include "QuorvalenDesign/BrandButton.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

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
    // A popup 200 wide at x = 1500 would end at 1700, so it moves back by 100 to 1400. When it is
    // wider than the area both edges can't be met, and the left one wins.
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
    // The area's own origin counts: x = 1500 lies left of this area, so the popup moves right to
    // 1600.
    EXPECT_EQ(popupplace::keptInside({1500, 100}, {200, 300}, QRect(1600, 0, 1280, 1024)), QPoint(1600, 100))
        << "a second screen's area";
}

// A confirming button at the bottom right of a window, as the song editor's Apply stands.
TEST(PopupPlaceTest, APopupNeverCoversAConfirmingButton)
{
    const QRect area(0, 0, 1600, 1000);
    const QRect apply(1000, 900, 100, 30);
    const QSize popup(640, 400);
    struct Case {
        const char* name;
        std::vector<QPoint> places;
        QPoint expected;
    };
    // In the last row the popup spans x 800 to 1440 and y 560 to 960. Moving up by 60 clears the
    // button's top at 900, while moving left would take 440 and moving right 300.
    const std::vector<Case> cases = {
        {"clear of it stays", {{100, 100}}, {100, 100}},
        {"the second place when the first covers it", {{600, 600}, {600, 100}}, {600, 100}},
        // Sliding left (40 points) is shorter than sliding up (100 points after the screen's
        // edge kept it at 600).
        {"slid the shortest way off it", {{400, 700}}, {360, 600}},
        {"slid up when that is shorter", {{800, 560}}, {800, 500}},
    };
    for (const Case& c : cases) {
        const QPoint place = popupplace::clearOf(c.places, popup, area, {apply});
        EXPECT_EQ(place, c.expected) << c.name;
        // These two hold for any good answer, so they also catch a mistaken expected place in the
        // table.
        EXPECT_FALSE(QRect(place, popup).intersects(apply)) << c.name;
        EXPECT_TRUE(area.contains(QRect(place, popup))) << c.name;
    }
    // Nowhere to go: as little as it can be, inside the area.
    EXPECT_EQ(popupplace::clearOf({{0, 0}}, QSize(1600, 1000), area, {apply}), QPoint(0, 0));
}

TEST(PopupPlaceTest, TheWindowsMainActionAndDefaultButtonAreAvoided)
{
    QWidget window;
    window.resize(600, 400);
    auto* column = new QVBoxLayout(&window);
    auto* anchor = new QWidget(&window);
    anchor->setFixedHeight(30);
    column->addWidget(anchor);
    column->addStretch();
    auto* apply = new BrandButton(BrandButtonKind::primary, QStringLiteral("Apply"), &window);
    auto* cancel = new BrandButton(BrandButtonKind::secondary, QStringLiteral("Cancel"), &window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    auto* hidden = new BrandButton(BrandButtonKind::primary, QStringLiteral("Later"), &window);
    for (QWidget* button :
         {static_cast<QWidget*>(apply), static_cast<QWidget*>(cancel), static_cast<QWidget*>(ok)})
        column->addWidget(button, 0, Qt::AlignLeft);
    // A hidden primary button must not be avoided, so it is hidden before the window is shown.
    hidden->hide();
    window.show();
    // Global positions and sizes are read below, so the window has to be laid out and on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto buttons = popupplace::confirmingButtons(*anchor);
    // Stops here on a wrong count, since the next lines index both entries. Cancel, a secondary
    // button, must be missing.
    ASSERT_EQ(buttons.size(), 2u) << "the shown main action and default button";
    EXPECT_EQ(buttons[0], QRect(apply->mapToGlobal(QPoint()), apply->size()));
    EXPECT_EQ(buttons[1], QRect(ok->mapToGlobal(QPoint()), ok->size()));

    // A tall popup under the anchor would reach the buttons at the foot of the window.
    const QSize size(300, 380);
    // The window is 400 high and the anchor takes 30, so 380 straight below it would run past the
    // window's foot and over the buttons.
    const QPoint place = popupplace::below(*anchor, anchor->rect(), size, 0);
    for (const QRect& button : buttons)
        EXPECT_FALSE(QRect(place, size).intersects(button));
    // Avoiding the buttons must not push the popup off the screen.
    EXPECT_TRUE(window.screen()->availableGeometry().contains(QRect(place, size)));
}

} // namespace
} // namespace qv
