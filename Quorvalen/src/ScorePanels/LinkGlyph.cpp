/*
 * Draws a link's icon from fractions of the frame, adding the line and the slur independently, so
 * a link that is both a slide and slurred gets both.
 */
#include "ScorePanels/LinkGlyph.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::LinkGlyph {

void paint(QPainter& painter, const QRectF& frame, NoteLink link, const QColor& tint)
{
    const double w = frame.width();
    const double h = frame.height();
    const double a = 0.2 * w;
    const double b = 0.2 * h;
    // In a 20 by 20 frame the heads are 4 wide, centred at (4.8, 16) and (15.2, 12).
    const QPointF first(frame.left() + 0.24 * w, frame.top() + 0.8 * h);
    const QPointF second(frame.left() + 0.76 * w, frame.top() + 0.6 * h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(first, a / 2, b / 2);
    painter.drawEllipse(second, a / 2, b / 2);
    if (isSlide(link)) {
        painter.setPen(QPen(tint, 1.2));
        // Each end stays 0.7 of a head's width from its centre, leaving 0.2 beyond the head's
        // edge.
        painter.drawLine(QPointF(first.x() + 0.7 * a, first.y()), QPointF(second.x() - 0.7 * a, second.y()));
    }
    if (isSlurred(link)) {
        const double s = 1.1 * b;
        const QPointF start(first.x(), first.y() - s);
        const QPointF end(second.x(), second.y() - s);
        const double mx = (start.x() + end.x()) / 2;
        const double my = (start.y() + end.y()) / 2;
        const double v = 0.12 * h;
        QPainterPath crescent(start);
        crescent.quadTo(QPointF(mx, my - 2 * v), end);
        // A quadratic curve rises half as far as its control point, so the arcs lie 1.4 apart in
        // the middle: for h = 20, at 2.4 and 1.0.
        crescent.quadTo(QPointF(mx, my - 2 * (v >= 0 ? v - 1.4 : v + 1.4)), start);
        crescent.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.fillPath(crescent, tint);
    }
    painter.restore();
}

} // namespace qv::LinkGlyph
