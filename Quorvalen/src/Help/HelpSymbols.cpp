/*
 * Draws a few help icons as vector shapes and registers them by name, after the symbols that other
 * views supply. The painters give their points as fractions of the target box and scale strokes by
 * its width, so an icon keeps its proportions at any size. They share one signature, which lets
 * registerHelpSymbols hold them in a single table.
 */
#include "Help/HelpSymbols.h"

#include "About/AboutSymbols.h"
#include "Scales/ScalesSymbols.h"
#include "ScorePickers/PickerSymbols.h"
#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainterPathStroker>

namespace qv {

namespace {

using SymbolStrokes::at;
using SymbolStrokes::lines;
using P = QPointF;

// `stroke` is a fraction of the box width: 0.1 in a box 20 wide gives a pen of 2.
QPen symbolPen(const QRectF& box, const QColor& color, double stroke)
{
    return {color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

void noteHead(QPainter& p, const QRectF& box, const QColor& color, P centre)
{
    QPainterPath head;
    head.addEllipse(at(box, centre), 0.11 * box.width(), 0.085 * box.height());
    p.fillPath(head, color);
}

// Three eighth notes under one beam.
void beamedNotes(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // Each head sits 0.1 left of its stem with a radius of 0.11, so the two overlap slightly: for
    // the stem at 0.26 the head is centred on 0.16 and reaches 0.27.
    for (double x : {0.26, 0.54, 0.82}) {
        noteHead(p, box, color, {x - 0.1, 0.8});
        lines(p, box, color, stroke, {{P(x, 0.78), P(x, 0.2)}});
    }
    lines(p, box, color, stroke * 1.6, {{P(0.26, 0.2), P(0.82, 0.2)}});
}

// A closed book seen from the front: cover, spine and a band across it.
void closedBook(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // Pen and brush are restored afterwards, so the caller's painter state survives the outline.
    p.save();
    p.setPen(symbolPen(box, color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(at(box, {0.18, 0.08}), at(box, {0.84, 0.92})), 0.06 * box.width(),
                      0.06 * box.width());
    p.restore();
    lines(p, box, color, stroke, {{P(0.3, 0.08), P(0.3, 0.92)}, {P(0.42, 0.32), P(0.72, 0.32)}});
}

void keyboard(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    p.save();
    p.setPen(symbolPen(box, color, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(at(box, {0.04, 0.22}), at(box, {0.96, 0.78})), 0.08 * box.width(),
                      0.08 * box.width());
    p.restore();
    // Two rows of five keys, at x = 0.18, 0.34, 0.5, 0.66 and 0.82; the next step, 0.98, is past
    // the limit. The longer line below them is the space bar.
    for (double y : {0.36, 0.5})
        for (double x = 0.18; x < 0.85; x += 0.16)
            lines(p, box, color, stroke, {{P(x, y), P(x + 0.02, y)}});
    lines(p, box, color, stroke, {{P(0.3, 0.65), P(0.7, 0.65)}});
}

// An open hand, palm forward, fingers up.
void lightbulb(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    // A round bulb over a tapering neck, with two short bars beneath as the screw base. The neck
    // starts at 0.5, inside the bulb that ends at 0.62, so the union is one solid shape.
    QPainterPath bulb;
    bulb.addEllipse(QRectF(at(box, {0.2, 0.04}), at(box, {0.8, 0.62})));
    QPainterPath neck =
        SymbolStrokes::pathThrough(box, {P(0.34, 0.5), P(0.66, 0.5), P(0.62, 0.7), P(0.38, 0.7)});
    neck.closeSubpath();
    p.fillPath(bulb.united(neck), color);
    lines(p, box, color, stroke, {{P(0.38, 0.8), P(0.62, 0.8)}, {P(0.42, 0.92), P(0.58, 0.92)}});
}

void checkmarkCircle(QPainter& p, const QRectF& box, const QColor& color, double stroke)
{
    QPainterPath disc;
    disc.addEllipse(box);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke * box.width());
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The tick is widened into an outline and cut out of the disc, so whatever lies behind the
    // icon shows through it and no second colour is needed.
    const QPainterPath tick =
        stroker.createStroke(SymbolStrokes::pathThrough(box, {P(0.28, 0.52), P(0.44, 0.68), P(0.72, 0.34)}));
    p.fillPath(disc.subtracted(tick), color);
}

// A hand whose forefinger points up and to the left.
void pointingHand(QPainter& p, const QRectF& box, const QColor& color, double)
{
    QPainterPath fist;
    fist.addRoundedRect(QRectF(at(box, {0.36, 0.44}), at(box, {0.9, 0.94})), 0.14 * box.width(),
                        0.14 * box.width());
    QPainterPathStroker stroker;
    stroker.setWidth(0.14 * box.width());
    stroker.setCapStyle(Qt::RoundCap);
    // The finger starts at (0.5, 0.56), inside the fist, so the union leaves no gap or seam. Its
    // thickness is fixed at 0.14 of the width; the stroke argument is there just to fit the
    // painter signature.
    const QPainterPath finger =
        stroker.createStroke(SymbolStrokes::pathThrough(box, {P(0.5, 0.56), P(0.14, 0.2)}));
    p.fillPath(fist.united(finger), color);
}

} // namespace

void registerHelpSymbols()
{
    // These run first so that the check in the loop below sees their symbols: a name that already
    // has a painter keeps it.
    registerAboutSymbols();
    registerScalesSymbols();
    registerPickerSymbols();
    const std::pair<const char*, Symbols::Painter> own[] = {
        {"music.quarternote.3", beamedNotes},
        {"character.book.closed", closedBook},
        {"keyboard", keyboard},
        {"lightbulb.fill", lightbulb},
        {"checkmark.circle.fill", checkmarkCircle},
        {"hand.point.up.left.fill", pointingHand},
    };
    for (const auto& [name, painter] : own)
        if (!Symbols::has(name))
            Symbols::add(name, painter);
}

} // namespace qv
