#include "QuorvalenDesign/ContinuousCorners.h"

#include <algorithm>
#include <cmath>

namespace qv {

QPainterPath continuousRoundedRect(const QRectF& rect, double radius)
{
    const double start = std::min(1.528 * radius, std::min(rect.width(), rect.height()) / 2);
    // Chosen so the curve's midpoint lies (1 − 1/√2) radii from the corner on the diagonal.
    const double handle = std::max((8 * (1 - std::sqrt(0.5)) * radius - start) / 3, 0.0);
    const QPointF corners[4] = {rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
    // Along the side arriving at each corner, then along the side leaving it.
    const QPointF arriving[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    QPainterPath path;
    path.moveTo(rect.left() + start, rect.top());
    for (int i = 0; i < 4; ++i) {
        const QPointF in = arriving[i];
        const QPointF out = arriving[(i + 1) % 4];
        path.lineTo(corners[i] - in * start);
        path.cubicTo(corners[i] - in * handle, corners[i] + out * handle, corners[i] + out * start);
    }
    path.closeSubpath();
    return path;
}

} // namespace qv
