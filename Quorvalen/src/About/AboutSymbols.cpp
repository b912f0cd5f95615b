/*
 * Draws the About window's symbols as vector shapes and registers them by name. The drawing
 * functions share one signature and place their points as fractions of the given box through at()
 * and part(), so a symbol scales with its box. Line symbols first call outline() to set the pen
 * and clear the brush; the heart and the hand are filled paths and ignore the stroke width.
 * registerAboutSymbols() pairs each function with the name that the tables and views ask for.
 */
#include "About/AboutSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <utility>

namespace qv {

namespace {

// Maps fractions to painter coordinates: in a box at (10, 10) of 20 by 20, (0.5, 0.25) becomes
// (20, 15). The origin is the top left, so a larger y lies lower.
QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QRectF part(const QRectF& box, double x, double y, double width, double height)
{
    return {at(box, x, y), QSizeF(width * box.width(), height * box.height())};
}

// The stroke is a fraction of the box's width as well: 0.08 in a box 16 wide gives a pen of 1.28.
// This replaces the painter's pen and brush and does not restore them.
void outline(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

// Two prongs joined in a U over a handle.
void tuningFork(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    QPainterPath fork;
    fork.moveTo(at(box, 0.34, 0.08));
    fork.lineTo(at(box, 0.34, 0.46));
    fork.quadTo(at(box, 0.34, 0.62), at(box, 0.5, 0.62));
    fork.quadTo(at(box, 0.66, 0.62), at(box, 0.66, 0.46));
    fork.lineTo(at(box, 0.66, 0.08));
    // The handle is a subpath of its own, starting at the lowest point of the U, where the two
    // curves meet.
    fork.moveTo(at(box, 0.5, 0.62));
    fork.lineTo(at(box, 0.5, 0.94));
    p.drawPath(fork);
}

// A cabinet with a control strip and a speaker.
void amplifier(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    p.drawRoundedRect(part(box, 0.1, 0.1, 0.8, 0.8), 0.08 * box.width(), 0.08 * box.width());
    p.drawLine(at(box, 0.1, 0.3), at(box, 0.9, 0.3));
    // The radii of 0.2 make the speaker span 0.4 to 0.8 in height, clear of the strip's line at
    // 0.3 and of the cabinet's bottom at 0.9.
    p.drawEllipse(at(box, 0.5, 0.6), 0.2 * box.width(), 0.2 * box.height());
}

// A pyramid with a pendulum arm.
void metronome(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    QPainterPath body;
    body.moveTo(at(box, 0.38, 0.08));
    body.lineTo(at(box, 0.62, 0.08));
    body.lineTo(at(box, 0.84, 0.92));
    body.lineTo(at(box, 0.16, 0.92));
    body.closeSubpath();
    p.drawPath(body);
    // The arm's tip lies outside the body: at height 0.22 the right slope is at about 0.66, while
    // the arm reaches 0.74.
    p.drawLine(at(box, 0.5, 0.76), at(box, 0.74, 0.22));
}

// A microphone with a note beside it: music with a live player.
void musicMic(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    p.drawRoundedRect(part(box, 0.1, 0.08, 0.26, 0.5), 0.13 * box.width(), 0.13 * box.width());
    QPainterPath stand;
    stand.moveTo(at(box, 0.04, 0.44));
    stand.quadTo(at(box, 0.04, 0.74), at(box, 0.23, 0.74));
    stand.quadTo(at(box, 0.42, 0.74), at(box, 0.42, 0.44));
    stand.moveTo(at(box, 0.23, 0.74));
    stand.lineTo(at(box, 0.23, 0.92));
    p.drawPath(stand);
    p.drawLine(at(box, 0.82, 0.72), at(box, 0.82, 0.12));
    p.drawLine(at(box, 0.82, 0.12), at(box, 0.96, 0.24));
    // The note's head is a filled ellipse without an outline, so pen and brush are swapped only
    // now, after the last stroked line. Its right edge, at 0.84, covers the foot of the stem at
    // 0.82.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at(box, 0.72, 0.76), 0.12 * box.width(), 0.09 * box.height());
}

// A filled heart: two lobes meeting in a point.
void heart(QPainter& p, const QRectF& box, const QColor& color, double)
{
    // The path runs from the bottom point up the left side to the notch at (0.5, 0.26) and back
    // down the right side. The right half mirrors the left around x = 0.5, so a changed point
    // needs its counterpart changed too.
    QPainterPath shape;
    shape.moveTo(at(box, 0.5, 0.9));
    shape.cubicTo(at(box, 0.12, 0.62), at(box, 0.0, 0.4), at(box, 0.08, 0.24));
    shape.cubicTo(at(box, 0.18, 0.06), at(box, 0.42, 0.06), at(box, 0.5, 0.26));
    shape.cubicTo(at(box, 0.58, 0.06), at(box, 0.82, 0.06), at(box, 0.92, 0.24));
    shape.cubicTo(at(box, 1.0, 0.4), at(box, 0.88, 0.62), at(box, 0.5, 0.9));
    p.fillPath(shape, color);
}

// An open hand raised, palm out: privacy.
void raisedHand(QPainter& p, const QRectF& box, const QColor& color, double)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(at(box, 0.26, 0.42), at(box, 0.78, 0.94)), 0.16 * box.width(),
                        0.16 * box.width());
    const double finger = 0.1 * box.width();
    // Each pair is a finger's left edge and top. The fingers are 0.1 wide and 0.14 apart, which
    // leaves gaps of 0.04, and with a height of 0.5 they all reach into the palm, which starts at
    // 0.42.
    for (auto [x, top] :
         {std::pair{0.27, 0.2}, std::pair{0.41, 0.08}, std::pair{0.55, 0.1}, std::pair{0.69, 0.2}}) {
        QPainterPath one;
        one.addRoundedRect(QRectF(at(box, x, top), QSizeF(finger, 0.5 * box.height())), finger / 2,
                           finger / 2);
        // The shapes are united rather than just added: under the path's default odd-even rule,
        // the overlap of finger and palm would be left unfilled.
        hand = hand.united(one);
    }
    QPainterPath thumb;
    thumb.moveTo(at(box, 0.28, 0.62));
    thumb.lineTo(at(box, 0.1, 0.44));
    // The thumb is a bare line with no area to fill, so the stroker turns it into a shape as thick
    // as a finger.
    QPainterPathStroker stroker;
    stroker.setWidth(finger);
    stroker.setCapStyle(Qt::RoundCap);
    p.fillPath(hand.united(stroker.createStroke(thumb)), color);
}

// An arrow leaving a rounded square: a page outside the application.
void arrowInSquare(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    p.drawRoundedRect(QRectF(at(box, 0.08, 0.08), at(box, 0.92, 0.92)), 0.16 * box.width(),
                      0.16 * box.width());
    QPainterPath arrow;
    arrow.moveTo(at(box, 0.32, 0.68));
    arrow.lineTo(at(box, 0.68, 0.32));
    // The head is a second subpath whose corner coincides with the shaft's tip at (0.68, 0.32).
    arrow.moveTo(at(box, 0.42, 0.32));
    arrow.lineTo(at(box, 0.68, 0.32));
    arrow.lineTo(at(box, 0.68, 0.58));
    p.drawPath(arrow);
}

// A closed letter: the outline and the flap's fold.
void envelope(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    outline(p, box, color, stroke);
    p.drawRoundedRect(QRectF(at(box, 0.06, 0.2), at(box, 0.94, 0.8)), 0.06 * box.width(), 0.06 * box.width());
    QPainterPath fold;
    fold.moveTo(at(box, 0.08, 0.24));
    fold.lineTo(at(box, 0.5, 0.56));
    fold.lineTo(at(box, 0.92, 0.24));
    p.drawPath(fold);
}

} // namespace

void registerAboutSymbols()
{
    using Drawing = void (*)(QPainter&, const QRectF&, const QColor&, double);
    // The names must match the strings in AboutContent's tables, the default icon of AboutLink and
    // the heart in AboutPages::thanks().
    const std::pair<const char*, Drawing> symbols[] = {{"tuningfork", tuningFork},
                                                       {"amplifier", amplifier},
                                                       {"metronome", metronome},
                                                       {"music.mic", musicMic},
                                                       {"heart.fill", heart},
                                                       {"hand.raised.fill", raisedHand},
                                                       {"arrow.up.right.square", arrowInSquare},
                                                       {"envelope", envelope}};
    for (const auto& [name, drawing] : symbols) {
        // A name that is already registered keeps its present drawing, so whichever view registers
        // first decides how the symbol looks.
        if (!Symbols::has(name))
            Symbols::add(name, drawing);
    }
}

} // namespace qv
