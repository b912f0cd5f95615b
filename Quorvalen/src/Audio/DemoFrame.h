#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace qv {

// The rounded rectangle the demo strip draws its parts in (the strip, a playing button,
// the power hint): corner radius 6, filled, then outlined with a one-point line on the
// pixel grid. A transparent colour skips its step. [main thread]
inline void paintDemoFrame(QPainter& painter, const QRectF& bounds, const QColor& fill, const QColor& outline)
{
    constexpr double cornerRadius = 6;
    QPainterPath shape;
    shape.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    if (fill.alpha() > 0)
        painter.fillPath(shape, fill);
    if (outline.alpha() > 0)
        painter.strokePath(shape, QPen(outline, 1));
}

} // namespace qv
