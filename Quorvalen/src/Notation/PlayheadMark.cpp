/*
 * Scales the painter before drawing, so that callers give the mark in a line's unscaled
 * coordinates, and restores the painter's state afterwards.
 */
#include "Notation/PlayheadMark.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

void PlayheadMark::draw(QPainter& painter, const Span& span, double scale, const QColor& color)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is scaled with the rest: at scale 0.72 its width comes to about 1.15.
    painter.setPen(QPen(color, 1.6));
    painter.drawLine(QPointF(span.x, span.top), QPointF(span.x, span.bottom));
    QPainterPath triangle;
    triangle.moveTo(span.x - 5, span.top);
    triangle.lineTo(span.x + 5, span.top);
    triangle.lineTo(span.x, span.top + 7);
    triangle.closeSubpath();
    painter.fillPath(triangle, color);
    painter.restore();
}

} // namespace qv
