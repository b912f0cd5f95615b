/*
 * Strokes a bass headstock with keys, strings and sound waves as line art in fixed design
 * coordinates, which one translation and one scale fit to the given body.
 */
#include "Tuner/TunerEngraving.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

void drawTunerEngraving(QPainter& painter, const QRectF& body, const QColor& ink)
{
    // Drawn in a 100 × 160 design box, scaled to 0.6 of the body's height.
    const double height = 0.6 * body.height();
    const double scale = height / 160.0;
    const double width = 100 * scale;
    // A body 400 high gives height 240, scale 1.5 and width 150: the box starts 172 left of the
    // right edge and 222 above the bottom.
    const QPointF origin(body.right() - 22 - width, body.bottom() + 18 - height);
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    QPen pen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The pen scales with the drawing: 2.2 becomes 3.3 at scale 1.5.
    pen.setCosmetic(false);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);

    QPainterPath headstock;
    headstock.moveTo(40, 160);
    headstock.lineTo(40, 96);
    headstock.cubicTo(26, 88, 22, 40, 34, 10);
    headstock.cubicTo(44, 2, 70, 2, 76, 14);
    headstock.cubicTo(84, 44, 78, 88, 62, 96);
    headstock.lineTo(62, 160);
    painter.drawPath(headstock);
    for (int key = 0; key < 4; ++key) {
        const double y = 24 + key * 18;
        // Keys alternate sides: left at y 24 and 60, right at 42 and 78.
        const bool left = key % 2 == 0;
        const double x = left ? 30 : 78;
        painter.drawLine(QPointF(x, y), QPointF(left ? x - 12 : x + 12, y));
        painter.drawEllipse(QPointF(left ? x - 17 : x + 17, y), 5, 3.5);
    }
    for (int string = 0; string < 4; ++string)
        painter.drawLine(QPointF(44 + string * 4.5, 160), QPointF(44 + string * 4.5, 30 + string * 12));
    for (int wave = 1; wave <= 3; ++wave) {
        const double r = 10.0 * wave;
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so 120° to
        // 240° bulges left, around (-4, 60).
        painter.drawArc(QRectF(-r - 4, 60 - r, 2 * r, 2 * r), 120 * 16, 120 * 16);
    }
    painter.restore();
}

} // namespace qv
