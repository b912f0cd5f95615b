/*
 * Supplies vector drawings for the symbols that the plug-in views use. Each drawing is a function
 * that the shared table keeps under a name and that scales with the box it receives. Registering
 * again changes nothing, because names already present are passed over.
 */
#include "Plugins/PluginSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

void addOnce(const char* name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

// The margin is a fraction of the width on all four sides: a box 20 wide with 0.04 loses 0.8 on
// each side.
QRectF inset(const QRectF& box, double fraction)
{
    const double d = box.width() * fraction;
    return box.adjusted(d, d, -d, -d);
}

} // namespace

void registerPluginSymbols()
{
    // Positions and pen width are fractions of the box's width, also vertically, so the drawings
    // expect a square box.
    addOnce("trash", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        p.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const double w = box.width();
        p.drawLine(QPointF(box.left() + 0.12 * w, box.top() + 0.24 * w),
                   QPointF(box.right() - 0.12 * w, box.top() + 0.24 * w));
        p.drawLine(QPointF(box.left() + 0.4 * w, box.top() + 0.1 * w),
                   QPointF(box.right() - 0.4 * w, box.top() + 0.1 * w));
        QPainterPath can;
        // The outline is left open at the top, where the lid line drawn above closes it to the
        // eye.
        can.moveTo(box.left() + 0.22 * w, box.top() + 0.26 * w);
        can.lineTo(box.left() + 0.28 * w, box.bottom() - 0.06 * w);
        can.lineTo(box.right() - 0.28 * w, box.bottom() - 0.06 * w);
        can.lineTo(box.right() - 0.22 * w, box.top() + 0.26 * w);
        p.drawPath(can);
    });
    addOnce("checkmark.circle.fill", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(inset(box, 0.04));
        p.setPen(QPen(Qt::white, 1.4 * stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double w = box.width();
        QPainterPath tick;
        tick.moveTo(box.left() + 0.28 * w, box.top() + 0.52 * w);
        tick.lineTo(box.left() + 0.44 * w, box.top() + 0.68 * w);
        tick.lineTo(box.left() + 0.72 * w, box.top() + 0.36 * w);
        // Without this the tick's path would be filled with the disc's colour as well as stroked.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
    addOnce("arrow.clockwise", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        p.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QRectF ring = inset(box, 0.16);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one
        // starts at 100 degrees and runs 300 clockwise, which leaves a gap between 100 and 160 at
        // the upper left.
        p.drawArc(ring, 100 * 16, -300 * 16);
        const double w = box.width();
        const QPointF tip(ring.center().x() + 0.05 * w, ring.top());
        p.drawLine(tip, tip + QPointF(-0.14 * w, -0.1 * w));
        p.drawLine(tip, tip + QPointF(-0.12 * w, 0.12 * w));
    });
}

} // namespace qv
