/*
 * Draws the tab's symbols as vector paths and enters them in the design system's table by name.
 * Points are given as fractions of the target box and go through at(), and stroke widths are
 * fractions of the box's width, so a drawing keeps its proportions at any size. addPair() enters
 * one drawing function under two names, outlined and filled. The painting functions keep no state
 * between calls.
 */
#include "Scales/ScalesSymbols.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Maps fractions of the box to painter coordinates. In a box at (10, 20) measuring 40 by 40, the
// fractions (0.5, 0.25) give the point (30, 30).
QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// Draws `path` filled, or outlined with the stroke.
void shape(QPainter& painter, const QPainterPath& path, const QRectF& box, const QColor& color, double stroke,
           bool filled)
{
    painter.save();
    if (filled) {
        painter.fillPath(path, color);
    } else {
        painter.strokePath(path,
                           QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.restore();
}

QPainterPath starPath(const QRectF& box)
{
    QPainterPath path;
    // The centre sits a little below the middle because a five-pointed star reaches higher than it
    // does low. In a square box the top tip is at 0.54 - 0.48 = 0.06 and the lower tips near 0.93,
    // which leaves about equal margins.
    const QPointF centre = at(box, 0.5, 0.54);
    // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner. The
    // start angle of -90 degrees points up, as y grows downwards: corner 0 is the top tip, corner
    // 1 an inner corner at -54 degrees.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0 ? 0.48 : 0.2) * box.width();
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QPainterPath paletteOutline(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(QRectF(at(box, 0.06, 0.1), at(box, 0.94, 0.9)));
    // This circle lies wholly inside the ellipse, so subtracting it leaves a hole and does not
    // bite into the rim.
    QPainterPath notch;
    notch.addEllipse(QRectF(at(box, 0.52, 0.56), at(box, 0.74, 0.78)));
    return path.subtracted(notch);
}

void palette(QPainter& painter, const QRectF& box, const QColor& color, double stroke, bool filled)
{
    QPainterPath dots;
    for (QPointF dot : {QPointF(0.3, 0.36), QPointF(0.5, 0.26), QPointF(0.7, 0.36), QPointF(0.28, 0.6)})
        dots.addEllipse(at(box, dot.x(), dot.y()), box.width() * 0.06, box.width() * 0.06);
    // Filled, the dots are holes in the palette: what lies under the symbol shows through them.
    if (filled) {
        painter.fillPath(paletteOutline(box).subtracted(dots), color);
        return;
    }
    shape(painter, paletteOutline(box), box, color, stroke, false);
    painter.fillPath(dots, color);
}

void seventh(QPainter& painter, const QRectF& box, const QColor& color, double stroke, bool filled)
{
    QPainterPath ring;
    // The inset leaves room for the outline, half of which falls outside the path: strokes up to
    // 0.08 stay within the box.
    ring.addEllipse(
        box.adjusted(box.width() * 0.04, box.height() * 0.04, -box.width() * 0.04, -box.height() * 0.04));
    QPainterPath seven;
    seven.moveTo(at(box, 0.34, 0.3));
    seven.lineTo(at(box, 0.66, 0.3));
    seven.lineTo(at(box, 0.44, 0.74));
    // The seven is a fifth heavier than the ring. Both forms use this pen, so the cut-out is as
    // wide as the drawn line.
    const QPen pen(color, stroke * box.width() * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Filled, the seven is cut out of the disc: what lies under the symbol shows through it.
    if (filled) {
        // Path subtraction works on areas, so the open line of the seven is first turned into the
        // outline of its stroke.
        QPainterPathStroker stroker(pen);
        painter.fillPath(ring.subtracted(stroker.createStroke(seven)), color);
        return;
    }
    shape(painter, ring, box, color, stroke, false);
    painter.strokePath(seven, pen);
}

void hand(QPainter& painter, const QRectF& box, const QColor& color, double stroke, bool filled)
{
    QPainterPath palm;
    palm.addRoundedRect(QRectF(at(box, 0.22, 0.42), at(box, 0.8, 0.96)), box.width() * 0.16,
                        box.width() * 0.16);
    // The leftmost finger starts lower, at 0.26 instead of 0.06. All four end at 0.6, below the
    // palm's top edge at 0.42; this overlap lets united() merge them into one outline, with no
    // inner edges when stroked.
    for (double x : {0.24, 0.38, 0.52, 0.66}) {
        QPainterPath finger;
        finger.addRoundedRect(QRectF(at(box, x, x == 0.24 ? 0.26 : 0.06), at(box, x + 0.12, 0.6)),
                              box.width() * 0.06, box.width() * 0.06);
        palm = palm.united(finger);
    }
    shape(painter, palm, box, color, stroke, filled);
}

void grid(QPainter& painter, const QRectF& box, const QColor& color, double stroke, bool filled)
{
    for (QPointF corner :
         {QPointF(0.08, 0.08), QPointF(0.56, 0.08), QPointF(0.08, 0.56), QPointF(0.56, 0.56)}) {
        QPainterPath square;
        square.addRoundedRect(
            QRectF(at(box, corner.x(), corner.y()), at(box, corner.x() + 0.36, corner.y() + 0.36)),
            box.width() * 0.06, box.width() * 0.06);
        shape(painter, square, box, color, stroke, filled);
    }
}

void lines(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    QPainterPath path;
    // Each moveTo starts a new subpath, so the three rows are not joined to one another.
    for (double y : {0.22, 0.5, 0.78}) {
        path.moveTo(at(box, 0.1, y));
        path.lineTo(at(box, 0.9, y));
    }
    painter.strokePath(path, QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void stairs(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    QPainterPath path;
    path.moveTo(at(box, 0.08, 0.9));
    path.lineTo(at(box, 0.08, 0.66));
    path.lineTo(at(box, 0.36, 0.66));
    path.lineTo(at(box, 0.36, 0.4));
    path.lineTo(at(box, 0.64, 0.4));
    path.lineTo(at(box, 0.64, 0.14));
    path.lineTo(at(box, 0.92, 0.14));
    painter.strokePath(path, QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

using Drawing = void (*)(QPainter&, const QRectF&, const QColor&, double, bool);

void addPair(const std::string& name, Drawing drawing)
{
    // The function pointer is captured by value, since the table calls the lambda after addPair()
    // has returned.
    Symbols::add(name, [drawing](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        drawing(p, box, color, stroke, false);
    });
    Symbols::add(name + ".fill", [drawing](QPainter& p, const QRectF& box, const QColor& color,
                                           double stroke) { drawing(p, box, color, stroke, true); });
}

} // namespace

void registerScalesSymbols()
{
    // starPath() only builds a path, so this lambda gives it the Drawing signature. It must stay
    // without captures to convert to a function pointer.
    addPair("star", [](QPainter& p, const QRectF& box, const QColor& color, double stroke, bool filled) {
        shape(p, starPath(box), box, color, stroke, filled);
    });
    addPair("paintpalette", palette);
    addPair("7.circle", seventh);
    addPair("hand.raised", hand);
    addPair("square.grid.2x2", grid);
    // These two have no filled form and take no such flag, so they are added directly and have no
    // ".fill" name.
    Symbols::add("line.3.horizontal", lines);
    Symbols::add("stairs", stairs);
}

} // namespace qv
