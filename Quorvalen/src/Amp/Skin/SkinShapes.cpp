/*
 * Builds two closed outlines from a rectangle, with y growing downward as it does on a widget.
 */
#include "Amp/Skin/SkinShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

QPainterPath bladePath(const QRectF& rect)
{
    QPainterPath path;
    // The slant is as long as the height: a 20 x 6 rectangle at the origin gives (6, 0), (20, 3)
    // and (0, 6).
    path.moveTo(rect.left() + rect.height(), rect.top());
    path.lineTo(rect.right(), rect.center().y());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath hexagonPath(const QRectF& rect)
{
    const QPointF c = rect.center();
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    for (int k = 0; k < 6; ++k) {
        // Corners fall every 60 degrees starting at the right, so a radius of 10 gives a shape 20
        // wide but only about 17.3 high.
        const double angle = k * std::numbers::pi / 3;
        const QPointF vertex(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (k == 0)
            path.moveTo(vertex);
        else
            path.lineTo(vertex);
    }
    path.closeSubpath();
    return path;
}

} // namespace qv
