/*
 * Draws the symbols of the preset menus and sheets as vector shapes and registers them by name
 * with the design's symbol table. Each painter gets a box, a colour and a stroke, and works in
 * fractions of the box from 0 to 1, with y growing downwards, so one description serves every
 * size. presetSymbolIcon registers the symbols itself before it makes an icon, so its callers need
 * no set-up.
 */
#include "Presets/PresetSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qv {
namespace {

// For a box at left 10 and 20 wide, x = 0.5 gives 10 + 0.5 * 20 = 20.
QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// The stroke is a fraction of the box width: 0.1 in a box 20 wide gives a pen of 2.
QPen strokePen(const QRectF& box, const QColor& color, double stroke)
{
    return QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws one open line through the points, given as fractions of the box. To close a shape, repeat
// its first point at the end, as the pencil does.
void lines(QPainter& p, const QRectF& box, const QColor& color, double stroke,
           std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& u : points)
        path.elementCount() == 0 ? path.moveTo(at(box, u.x(), u.y())) : path.lineTo(at(box, u.x(), u.y()));
    p.strokePath(path, strokePen(box, color, stroke));
}

// Leaves the painter without a pen and with a filled brush, so a shape drawn next has to set its
// own.
void disc(QPainter& p, const QRectF& box, double x, double y, double radius, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at(box, x, y), radius * box.width(), radius * box.height());
}

// A tray open at the top with an arrow into it (down) or out of it (up).
void trayArrow(QPainter& p, const QRectF& box, const QColor& color, double stroke, bool down, bool filled)
{
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(at(box, 0.12, 0.42), at(box, 0.88, 0.94)), 0.1 * box.width(),
                          0.1 * box.width());
    } else {
        lines(p, box, color, stroke,
              {{0.34, 0.42}, {0.14, 0.42}, {0.14, 0.92}, {0.86, 0.92}, {0.86, 0.42}, {0.66, 0.42}});
    }
    // Inside a filled tray the arrow is cut out in white; above it, it keeps the symbol's colour.
    const double top = down ? 0.06 : 0.66, tip = down ? 0.66 : 0.06;
    // The wings start 0.2 behind the tip: at 0.66 - 0.2 = 0.46 for the arrow down, at 0.06 + 0.2 =
    // 0.26 for the arrow up.
    const double wing = down ? tip - 0.2 : tip + 0.2;
    const QColor inside = filled ? QColor(Qt::white) : color;
    // With a filled tray the shaft is split at its rim, 0.42: the arrow down runs from 0.06 to
    // 0.42 in the symbol's colour and on to 0.66 in white.
    lines(p, box, color, stroke, {{0.5, top}, {0.5, filled ? 0.42 : tip}});
    if (filled)
        lines(p, box, inside, stroke, {{0.5, 0.42}, {0.5, tip}});
    lines(p, box, down ? inside : color, stroke, {{0.32, wing}, {0.5, tip}, {0.68, wing}});
}

// The first painter under a name stays, so registering again changes nothing.
void add(const char* name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

void addFileSymbols()
{
    add("square.and.arrow.down",
        [](QPainter& p, const QRectF& b, const QColor& c, double s) { trayArrow(p, b, c, s, true, false); });
    add("square.and.arrow.down.fill",
        [](QPainter& p, const QRectF& b, const QColor& c, double s) { trayArrow(p, b, c, s, true, true); });
    add("square.and.arrow.up",
        [](QPainter& p, const QRectF& b, const QColor& c, double s) { trayArrow(p, b, c, s, false, false); });
    add("square.and.arrow.down.on.square", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{0.06, 0.3}, {0.06, 0.06}, {0.7, 0.06}, {0.7, 0.3}});
        // The tray gets a box cut by 0.16 at the left and top, which leaves room for the square
        // behind it. Its stroke shrinks too, to 0.84 of the usual width, as it is measured from
        // that box.
        trayArrow(p, b.adjusted(b.width() * 0.16, b.height() * 0.16, 0, 0), c, s, true, false);
    });
    add("doc.on.doc", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        // Only the top and right edges of the rear page are drawn; the rest would lie behind the
        // front page.
        lines(p, b, c, s, {{0.26, 0.06}, {0.72, 0.06}, {0.72, 0.7}});
        p.setPen(strokePen(b, c, s));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(at(b, 0.16, 0.22), at(b, 0.6, 0.94)), 0.08 * b.width(), 0.08 * b.width());
    });
}

void addEditSymbols()
{
    add("pencil", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{0.7, 0.1}, {0.9, 0.3}, {0.32, 0.88}, {0.1, 0.9}, {0.12, 0.68}, {0.7, 0.1}});
        lines(p, b, c, s, {{0.58, 0.22}, {0.78, 0.42}});
    });
    add("trash", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{0.1, 0.22}, {0.9, 0.22}});
        lines(p, b, c, s, {{0.36, 0.22}, {0.38, 0.08}, {0.62, 0.08}, {0.64, 0.22}});
        lines(p, b, c, s, {{0.2, 0.22}, {0.26, 0.92}, {0.74, 0.92}, {0.8, 0.22}});
        lines(p, b, c, s, {{0.42, 0.38}, {0.42, 0.76}});
        lines(p, b, c, s, {{0.58, 0.38}, {0.58, 0.76}});
    });
    add("arrow.triangle.2.circlepath", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        const QRectF ring(at(b, 0.14, 0.14), at(b, 0.86, 0.86));
        QPainterPath upper, lower;
        upper.arcMoveTo(ring, 160);
        // Qt counts angles anticlockwise from three o'clock, so -140 runs clockwise from 160 over
        // the top to 20. The lower arc runs from 340 through the bottom to 200, leaving a gap of
        // 40 degrees on each side for the arrowheads.
        upper.arcTo(ring, 160, -140);
        lower.arcMoveTo(ring, 340);
        lower.arcTo(ring, 340, -140);
        p.strokePath(upper, strokePen(b, c, s));
        p.strokePath(lower, strokePen(b, c, s));
        lines(p, b, c, s, {{0.7, 0.2}, {0.86, 0.38}, {0.96, 0.18}});
        lines(p, b, c, s, {{0.3, 0.8}, {0.14, 0.62}, {0.04, 0.82}});
    });
    add("list.bullet", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        for (double y : {0.2, 0.5, 0.8}) {
            disc(p, b, 0.12, y, 0.07, c);
            lines(p, b, c, s, {{0.32, y}, {0.92, y}});
        }
    });
}

void addMarkSymbols()
{
    add("slider.horizontal.3", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        const double knobs[] = {0.3, 0.7, 0.45};
        for (int row = 0; row < 3; ++row) {
            // The three rows lie at 0.18, 0.5 and 0.82.
            const double y = 0.18 + 0.32 * row;
            lines(p, b, c, s, {{0.06, y}, {0.94, y}});
            disc(p, b, knobs[row], y, 0.11, c);
        }
    });
    add("lock.fill", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        lines(p, b, c, s, {{0.3, 0.46}, {0.3, 0.3}});
        lines(p, b, c, s, {{0.7, 0.46}, {0.7, 0.3}});
        QPainterPath shackle;
        shackle.arcMoveTo(QRectF(at(b, 0.3, 0.1), at(b, 0.7, 0.5)), 180);
        // Half a circle over the top, from the left leg to the right one.
        shackle.arcTo(QRectF(at(b, 0.3, 0.1), at(b, 0.7, 0.5)), 180, -180);
        p.strokePath(shackle, strokePen(b, c, s));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The body comes last and starts at 0.44, so it covers the ends of the legs at 0.46.
        p.drawRoundedRect(QRectF(at(b, 0.16, 0.44), at(b, 0.84, 0.94)), 0.1 * b.width(), 0.1 * b.width());
    });
    add("circle", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        p.setPen(strokePen(b, c, s));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(at(b, 0.08, 0.08), at(b, 0.92, 0.92)));
    });
    add("checkmark.circle.fill", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        disc(p, b, 0.5, 0.5, 0.46, c);
        // The tick is white whatever the symbol's colour, and has to follow the disc to lie on top
        // of it.
        lines(p, b, Qt::white, s, {{0.28, 0.52}, {0.44, 0.68}, {0.72, 0.34}});
    });
}

} // namespace

void registerPresetSymbols()
{
    addFileSymbols();
    addEditSymbols();
    addMarkSymbols();
}

// The colour is fixed in the pixmap, so a new colour needs a new icon. Without an application
// object the pixel ratio is taken as 1.
QIcon presetSymbolIcon(std::string_view name, const QColor& color, int size)
{
    registerPresetSymbols();
    return QIcon(Symbols::pixmap(name, size, color, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0));
}

} // namespace qv
