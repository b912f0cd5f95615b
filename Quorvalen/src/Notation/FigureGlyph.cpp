/*
 * Paints one note or rest from vector paths, with its measures given as multiples of the style's
 * unit. The widget keeps the duration and style it was built with; its paint event centres a
 * canvas of fixed proportions and passes it to the static draw, which picks the note or the rest
 * routine. That static entry needs no widget, so the same figure can go onto another painter.
 */
#include "Notation/FigureGlyph.h"

#include "Notation/EngravingGlyphs.h"
#include "Notation/EngravingInk.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

using EngravingGlyphs::fillPath;
using EngravingGlyphs::strokePath;

bool isLong(RhythmicValue value)
{
    return value == RhythmicValue::doubleWhole || value == RhythmicValue::whole;
}

void drawNote(QPainter& painter, QSizeF size, const NotatedDuration& duration,
              const FigureGlyph::Style& style)
{
    const double u = style.unit;
    const RhythmicValue value = duration.value();
    // Whole and double whole notes get a wider head. The round style narrows both widths, and at
    // 1.08 by 1.08 the shorter values become a true circle.
    const double widthFactor = style.roundHead ? (isLong(value) ? 1.3 : 1.08) : (isLong(value) ? 1.58 : 1.3);
    const double heightFactor = style.roundHead ? 1.08 : 0.95;
    // The head sits low and slightly left, leaving room for the stem above and for flags and dots
    // on the right. With unit 10 in a 42 by 54 canvas the centre is (18, 41.04) and the stem's top
    // 12.04.
    const QPointF centre(size.width() / 2 - 0.3 * u, 0.76 * size.height());
    const double right = centre.x() + widthFactor * u / 2;
    QPainterPath head;
    head.addEllipse(centre, widthFactor * u / 2, heightFactor * u / 2);
    if (hasOpenHead(value)) {
        strokePath(painter, head, style.tint, 0.22 * u);
    } else {
        fillPath(painter, head, style.tint);
    }
    QPainterPath strokes;
    if (value == RhythmicValue::doubleWhole) {
        for (double x : {centre.x() - widthFactor * u / 2, right}) {
            strokes.moveTo(x, centre.y() - 0.85 * u);
            strokes.lineTo(x, centre.y() + 0.85 * u);
        }
    }
    // Half the 0.2 unit pen inside the ellipse's edge, so the stem's outer side is flush with the
    // head.
    const double stemX = right - 0.1 * u;
    const double stemTop = centre.y() - 2.9 * u;
    if (hasStem(value)) {
        strokes.moveTo(stemX, centre.y());
        strokes.lineTo(stemX, stemTop);
    }
    strokePath(painter, strokes, style.tint, 0.2 * u);
    QPainterPath flags;
    for (int k = 0; k < flagCount(value); ++k) {
        // Flags stack downwards from the stem's top: with unit 10 and a top of 12.04, the second
        // starts at 18.24.
        const double y0 = stemTop + 0.62 * u * k;
        flags.moveTo(stemX, y0);
        flags.cubicTo(stemX + 0.85 * u, y0 + 0.18 * u, stemX + 0.8 * u, y0 + 0.75 * u, stemX + 0.45 * u,
                      y0 + 1.25 * u);
    }
    strokePath(painter, flags, style.tint, 0.2 * u, Qt::RoundCap);
    QPainterPath dots;
    // Centres lie 0.42 units apart with a radius of 0.16, which leaves a gap of 0.1 between dots.
    for (int j = 0; j < duration.dots(); ++j) {
        dots.addEllipse(QPointF(right + (0.4 + 0.42 * j) * u, centre.y()), 0.16 * u, 0.16 * u);
    }
    fillPath(painter, dots, style.tint);
}

void drawRestFigure(QPainter& painter, QSizeF size, const NotatedDuration& duration,
                    const FigureGlyph::Style& style)
{
    const double u = style.unit;
    const double e = 1.35 * u;
    const double cx = size.width() / 2;
    const double cy = size.height() / 2;
    // Whole and half rests look alike apart from the line they hang from or sit on, so faint staff
    // lines give that reference. The pen never goes below 0.6, or the lines would fade out at
    // small units.
    if (hasOpenHead(duration.value())) {
        QPainterPath lines;
        for (double y : {cy, cy - e}) {
            lines.moveTo(cx - 0.85 * e, y);
            lines.lineTo(cx + 0.85 * e, y);
        }
        strokePath(painter, lines, withOpacity(style.tint, 0.32), std::max(0.6, 0.09 * u));
    }
    // The staff's rest shapes, with a unit of 1.35 figure units: the middle line at the
    // canvas centre and the whole rest hanging from the line above it.
    EngravingGlyphs::drawRest(painter, duration.value(), 0, cx, cy, e, 0.18 * u, style.tint);
    QPainterPath dots;
    for (int j = 0; j < duration.dots(); ++j) {
        dots.addEllipse(QPointF(cx + (0.55 + 0.22 * j) * e, cy - 0.5 * e), 0.18 * u, 0.18 * u);
    }
    fillPath(painter, dots, style.tint);
}

} // namespace

FigureGlyph::FigureGlyph(NotatedDuration duration, bool isRest, Style style, QWidget* parent)
    : QWidget(parent), duration_(duration), isRest_(isRest), style_(style)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize FigureGlyph::sizeHint() const
{
    // Rounded up so the hint is never smaller than the glyph: unit 7 needs 29.4 by 37.8 and asks
    // for 30 by 38.
    return {static_cast<int>(std::ceil(4.2 * style_.unit)), static_cast<int>(std::ceil(5.4 * style_.unit))};
}

void FigureGlyph::draw(QPainter& painter, QSizeF size, const NotatedDuration& duration, bool isRest,
                       const Style& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (isRest) {
        drawRestFigure(painter, size, duration, style);
    } else {
        drawNote(painter, size, duration, style);
    }
    painter.restore();
}

void FigureGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF glyph(4.2 * style_.unit, 5.4 * style_.unit);
    // The glyph is not scaled to the widget: in a smaller one the offset turns negative and the
    // overflow is shared between opposite sides.
    painter.translate((width() - glyph.width()) / 2, (height() - glyph.height()) / 2);
    draw(painter, glyph, duration_, isRest_, style_);
}

} // namespace qv
