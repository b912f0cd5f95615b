/*
 * Draws the gear and palette symbols as vector paths and enters them in the symbol table under the
 * names by which they are looked up. Measures are shares of the box's width, so a symbol scales
 * with its box, which is taken to be square.
 */
#include "Settings/SettingsSymbols.h"

#include "Amp/AmpSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace qv {

namespace {

// A wheel of eight square teeth around a hub with a hole.
void gear(QPainter& p, const QRectF& box, const QColor& color, double)
{
    const QPointF centre = box.center();
    const double side = box.width();
    QPainterPath wheel;
    wheel.addEllipse(centre, 0.34 * side, 0.34 * side);
    constexpr int teeth = 8;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        QTransform turn;
        // The tooth is laid out around the origin, so it is rotated there first and then moved to
        // the centre; the calls stand in reverse of that order.
        turn.translate(centre.x(), centre.y());
        turn.rotate(360.0 * tooth / teeth);
        QPainterPath square;
        // The tooth reaches from 0.48 down to 0.28 of the side, inside the wheel's radius of 0.34,
        // so the union leaves no gap.
        square.addRoundedRect(QRectF(-0.085 * side, -0.48 * side, 0.17 * side, 0.2 * side), 0.03 * side,
                              0.03 * side);
        wheel = wheel.united(turn.map(square));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 0.14 * side, 0.14 * side);
    // The hole is cut from the path, so the background shows through it.
    p.fillPath(wheel.subtracted(hole), color);
}

// A painter's board: a rounded blob with a thumb hole and three dabs of paint.
void palette(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    const double side = box.width();
    QPainterPath board;
    board.addEllipse(QRectF(box.left() + 0.06 * side, box.top() + 0.12 * side, 0.88 * side, 0.76 * side));
    QPainterPath thumb;
    thumb.addEllipse(QPointF(box.left() + 0.64 * side, box.top() + 0.66 * side), 0.09 * side, 0.09 * side);
    p.setPen(QPen(color, stroke * side));
    p.setBrush(Qt::NoBrush);
    // Subtracting the thumb hole makes its edge part of the outline, drawn with the same pen.
    p.drawPath(board.subtracted(thumb));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPointF dab : {QPointF(0.3, 0.36), QPointF(0.5, 0.28), QPointF(0.7, 0.38)})
        p.drawEllipse(QPointF(box.left() + dab.x() * side, box.top() + dab.y() * side), 0.07 * side,
                      0.07 * side);
}

} // namespace

void registerSettingsSymbols()
{
    registerAmpSymbols();
    // A name already in the table keeps its drawing, so a repeated call adds neither symbol again.
    if (!Symbols::has("gear"))
        Symbols::add("gear", gear);
    if (!Symbols::has("settings.palette"))
        Symbols::add("settings.palette", palette);
}

} // namespace qv
