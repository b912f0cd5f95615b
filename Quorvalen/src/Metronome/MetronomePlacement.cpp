/*
 * Places the panel by measuring from the bottom-right corner of the inset area, so offsets are
 * zero or negative after clamping.
 */
#include "Metronome/MetronomePlacement.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int edgeInset = 20;

double clampedAxis(double value, double area, double panel)
{
    // With an area of 800 and a panel of 300 the range is -500 to 0: -600 becomes -500 and 40
    // becomes 0. A panel of 900 would give +100, which the min turns into 0.
    const double low = std::min(panel - area, 0.0);
    return std::max(std::min(value, 0.0), low);
}

} // namespace

QPointF clampedMetronomeOffset(QPointF offset, QSizeF area, QSizeF panel)
{
    return {clampedAxis(offset.x(), area.width(), panel.width()),
            clampedAxis(offset.y(), area.height(), panel.height())};
}

QRect metronomePanelArea(const QRect& area, int bottomInset)
{
    return area.adjusted(edgeInset, edgeInset, -edgeInset, -bottomInset);
}

QRect metronomePanelFrame(const QRect& area, QSize panel, QPointF storedOffset, int bottomInset)
{
    const QRect inset = metronomePanelArea(area, bottomInset);
    const QPointF offset = clampedMetronomeOffset(storedOffset, inset.size(), panel);
    // Uses x() + width() because QRect::right() is one less than that sum.
    const int x = inset.x() + inset.width() - panel.width() + static_cast<int>(std::round(offset.x()));
    const int y = inset.y() + inset.height() - panel.height() + static_cast<int>(std::round(offset.y()));
    return {QPoint(x, y), panel};
}

} // namespace qv
