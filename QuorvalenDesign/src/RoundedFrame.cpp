/*
 * Paints a rounded box with an optional fill and an optional stroke, and leaves the painter's
 * state as it found it.
 */
#include "QuorvalenDesign/RoundedFrame.h"

#include "QuorvalenDesign/ContinuousCorners.h"

namespace qv {

void paintRoundedFrame(QPainter& painter, const QRectF& rect, double radius, const QColor& fill,
                       const QColor& stroke, double strokeWidth, CornerStyle corners)
{
    const auto draw = [&](const QRectF& box, double corner) {
        if (corners == CornerStyle::continuous)
            painter.drawPath(continuousRoundedRect(box, corner));
        else
            painter.drawRoundedRect(box, corner, corner);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (fill.alpha() > 0) {
        painter.setBrush(fill);
        draw(rect, radius);
    }
    if (stroke.alpha() > 0 && strokeWidth > 0) {
        // A pen straddles its path, so the path moves in by half the width to keep the stroke
        // inside the rectangle. A width of 2 with radius 8 is drawn 1 further in with radius 7.
        const double inset = strokeWidth / 2;
        QPen pen(stroke, strokeWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        draw(rect.adjusted(inset, inset, -inset, -inset), radius - inset);
    }
    painter.restore();
}

} // namespace qv
