#include "FocusRing.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

// A panel that grows upwards moves the control inside it: the ring goes along.
TEST(FocusRingTests, FollowsItsControlWhenAPanelAroundItMoves)
{
    QWidget window;
    window.resize(300, 200);
    auto* panel = new QWidget(&window);
    panel->setGeometry(10, 10, 100, 100);
    auto* button = new QPushButton(panel);
    button->setGeometry(5, 5, 40, 20);
    window.show();
    auto* ring = new FocusRing; // the window takes it
    ring->follow(button);
    const int m = FocusRing::margin;
    EXPECT_EQ(ring->geometry(), QRect(15 - m, 15 - m, 40 + 2 * m, 20 + 2 * m));
    panel->move(50, 60);
    EXPECT_EQ(ring->geometry().topLeft(), QPoint(55 - m, 65 - m));
    panel->hide();
    EXPECT_FALSE(ring->isVisible());
}

} // namespace
} // namespace qv
