/*
 * Draws the struck-out microphone in fractions of the box it is given, so it scales with any size,
 * and registers it under its name.
 */
#include "Tuner/TunerSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

void strokeWith(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

void add(const char* name, Symbols::Painter painter)
{
    // An existing symbol of that name is kept, so registering again for each new TunerView changes
    // nothing.
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

} // namespace

void registerTunerSymbols()
{
    add("mic.slash.fill", [](QPainter& painter, const QRectF& box, const QColor& color, double stroke) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(at(box, 0.36, 0.08), at(box, 0.64, 0.6)), 0.14 * box.width(),
                                0.14 * box.width());
        // Switches from fill to outline; with the brush still set, later shapes could be filled.
        strokeWith(painter, box, color, stroke);
        // Qt counts sixteenths of a degree, so this is the lower half of the ellipse.
        painter.drawArc(QRectF(at(box, 0.22, 0.3), at(box, 0.78, 0.74)), 180 * 16, 180 * 16);
        painter.drawLine(at(box, 0.5, 0.74), at(box, 0.5, 0.9));
        painter.drawLine(at(box, 0.12, 0.1), at(box, 0.88, 0.9));
    });
}

} // namespace qv
