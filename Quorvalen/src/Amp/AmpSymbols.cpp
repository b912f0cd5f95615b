/*
 * Adds four vector drawings to the design's symbol table under fixed names. The painters work in
 * fractions of the box they are handed, pen widths included, so one drawing serves any size. Names
 * already in the table are skipped, which lets the registration run again whenever another Amp
 * page is made.
 */
#include "Amp/AmpSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

// Turns fractions of the box into painter coordinates. In a box 20 wide starting at 10, an x of
// 0.05 gives 11 and a width of 0.62 gives 12.4.
QRectF part(const QRectF& box, double x, double y, double w, double h)
{
    return {box.left() + x * box.width(), box.top() + y * box.height(), w * box.width(), h * box.height()};
}

void add(const char* name, Symbols::Painter painter)
{
    // The first painter registered under a name wins; a later one is dropped without a message.
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

} // namespace

void registerAmpSymbols()
{
    // A window in front of a larger one: the dock's content moves to its window.
    add("macwindow.on.rectangle", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        // The stroke is a fraction of the box's width: 0.08 in a box of 20 gives a pen of 1.6.
        p.setPen(QPen(color, stroke * box.width()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(part(box, 0.05, 0.3, 0.62, 0.6), 0.06 * box.width(), 0.06 * box.width());
        p.drawRoundedRect(part(box, 0.33, 0.1, 0.62, 0.55), 0.06 * box.width(), 0.06 * box.width());
        // The strip along the top of the upper window stands for its title bar. Neither window is
        // filled, so their outlines show through each other where they overlap.
        p.fillRect(part(box, 0.33, 0.1, 0.62, 0.12), color);
    });
    // A loudspeaker with two waves: the cabinet section.
    add("speaker.wave.2", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        // Traces the narrow back from 0.08 to 0.24, then the flare up to 0.46. Heights mirror each
        // other around 0.5, such as 0.38 with 0.62 and 0.18 with 0.82.
        QPainterPath cone;
        cone.moveTo(box.left() + 0.08 * box.width(), box.top() + 0.38 * box.height());
        cone.lineTo(box.left() + 0.24 * box.width(), box.top() + 0.38 * box.height());
        cone.lineTo(box.left() + 0.46 * box.width(), box.top() + 0.18 * box.height());
        cone.lineTo(box.left() + 0.46 * box.width(), box.top() + 0.82 * box.height());
        cone.lineTo(box.left() + 0.24 * box.width(), box.top() + 0.62 * box.height());
        cone.lineTo(box.left() + 0.08 * box.width(), box.top() + 0.62 * box.height());
        cone.closeSubpath();
        p.fillPath(cone, color);
        p.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this
        // runs from -50 to 50 degrees and bulges to the right. Both ellipses are centred at height
        // 0.5, level with the cone; their right edges lie at 0.66 and 0.86.
        p.drawArc(part(box, 0.36, 0.3, 0.3, 0.4), -50 * 16, 100 * 16);
        p.drawArc(part(box, 0.3, 0.16, 0.56, 0.68), -50 * 16, 100 * 16);
    });
    // A jack plug on its cable: the direct output.
    add("cable.connector", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(part(box, 0.34, 0.3, 0.32, 0.36), 0.05 * box.width(), 0.05 * box.width());
        // The pin ends at 0.06 + 0.26 = 0.32, slightly inside the body that starts at 0.3, so no
        // gap shows between them.
        p.drawRect(part(box, 0.46, 0.06, 0.08, 0.26));
        p.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
        // The brush has to be cleared after the solid plug, or the open cable curve would be
        // filled as an area.
        p.setBrush(Qt::NoBrush);
        QPainterPath cable;
        // Starts in the middle of the plug's lower edge, 0.3 + 0.36 = 0.66, and bends away to the
        // right.
        cable.moveTo(box.left() + 0.5 * box.width(), box.top() + 0.66 * box.height());
        cable.cubicTo(box.left() + 0.5 * box.width(), box.top() + 0.9 * box.height(),
                      box.left() + 0.8 * box.width(), box.top() + 0.8 * box.height(),
                      box.left() + 0.85 * box.width(), box.top() + 0.95 * box.height());
        p.drawPath(cable);
    });
    // A panel with its lower half filled: the content comes back into the dock.
    add("rectangle.bottomhalf.inset.filled",
        [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
            p.setPen(QPen(color, stroke * box.width()));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(part(box, 0.05, 0.15, 0.9, 0.7), 0.08 * box.width(), 0.08 * box.width());
            // Ends at 0.75 and keeps 0.1 from the frame at the sides and the bottom, so the filled
            // part reads as a separate inset.
            p.fillRect(part(box, 0.15, 0.52, 0.7, 0.23), color);
        });
}

} // namespace qv
