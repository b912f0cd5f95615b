/*
 * Registers one symbol whose shapes are given as fractions of the box, so it scales with any size.
 * A second call finds the name taken and leaves the table alone.
 */
#include "Metronome/MetronomeSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

} // namespace

void registerMetronomeSymbols()
{
    if (Symbols::has("hand.tap.fill"))
        return;
    Symbols::add("hand.tap.fill", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        // A raised finger over a palm, with a tap ring at its tip.
        QPainterPath hand;
        hand.addRoundedRect(QRectF(at(box, 0.40, 0.22), at(box, 0.58, 0.70)), 0.09 * box.width(),
                            0.09 * box.width());
        hand.addRoundedRect(QRectF(at(box, 0.30, 0.52), at(box, 0.80, 0.95)), 0.14 * box.width(),
                            0.14 * box.width());
        // simplified() merges finger and palm into one outline; under the path's odd-even fill
        // their overlap would otherwise be a hole.
        p.fillPath(hand.simplified(), color);
        p.setPen(QPen(color, stroke * box.width()));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this runs from 20 to 160 degrees.
        p.drawArc(QRectF(at(box, 0.28, 0.04), at(box, 0.70, 0.40)), 20 * 16, 140 * 16);
    });
}

} // namespace qv
