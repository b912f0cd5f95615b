/*
 * Places the panel from the inset area's far corner and moves it by offsets limited on each axis.
 */
#include "Shell/MainWindow/MetronomePlacement.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int edgeInset = 20;

int clampedOffset(double stored, int room)
{
    // With a room of 300, -350 becomes -300 and 10 becomes 0. A negative room counts as 0, which
    // keeps the clamp's bounds in order.
    const double lowest = -std::max(room, 0);
    return static_cast<int>(std::round(std::clamp(stored, lowest, 0.0)));
}

} // namespace

QRect metronomePanelFrame(const QRect& area, QSize panel, QPointF storedOffset, int bottomInset)
{
    const QRect inset = area.adjusted(edgeInset, edgeInset, -edgeInset, -bottomInset);
    const int x = inset.x() + inset.width() - panel.width()
                  + clampedOffset(storedOffset.x(), inset.width() - panel.width());
    const int y = inset.y() + inset.height() - panel.height()
                  + clampedOffset(storedOffset.y(), inset.height() - panel.height());
    return {QPoint(x, y), panel};
}

} // namespace qv
