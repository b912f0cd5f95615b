/*
 * Draws a palette key as a rounded face with a glyph on top. The glyph is a stored function,
 * called at each paint with the painter, the face's bounds and the ink; figure, dots, group and
 * symbol return such functions with their values captured, so the key itself knows nothing of what
 * it shows. The on state picks face colour and ink together, and painting and hit testing use the
 * same PaletteKeyFace shape.
 */
#include "ScoreWidgets/PaletteKey.h"

#include "Notation/FigureGlyph.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

QColor PaletteKeyFace::restGrey()
{
    return QColor::fromRgbF(0.55f, 0.55f, 0.55f);
}

QPainterPath PaletteKeyFace::shape(const QRectF& bounds)
{
    QPainterPath path;
    // The face has a fixed side and is centred, so a larger widget gets a margin around it rather
    // than a stretched key.
    const QRectF face(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
    path.addPath(continuousRoundedRect(face, corner));
    return path;
}

void PaletteKeyFace::paint(QPainter& painter, const QRectF& bounds, bool selected, const QWidget* widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? BrandColor::accent().color(widget) : restGrey());
    painter.drawPath(shape(bounds));
    painter.restore();
}

QColor PaletteKeyFace::glyphInk(bool selected, const QWidget* widget)
{
    // The grey of a key that is off is fixed, so its ink is a fixed black; a key that is on takes
    // both colours from the brand palette.
    return selected ? BrandColor::ink().color(widget) : QColor(Qt::black);
}

PaletteKey::PaletteKey(Glyph glyph, QWidget* parent) : QAbstractButton(parent), glyph_(std::move(glyph))
{
    // Reached with Tab only: a click presses the key without moving the keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PaletteKey::setGlyph(Glyph glyph)
{
    glyph_ = std::move(glyph);
    update();
}

void PaletteKey::setOn(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    update();
}

void PaletteKey::setDisabledOpacity(double opacity)
{
    disabledOpacity_ = opacity;
    update();
}

QSize PaletteKey::sizeHint() const
{
    return {static_cast<int>(PaletteKeyFace::side), static_cast<int>(PaletteKeyFace::side)};
}

bool PaletteKey::hitButton(const QPoint& position) const
{
    // The half added on both axes tests the centre of the pixel, (0.5, 0.5) for pixel (0, 0).
    // Presses outside the rounded corners miss the key.
    return PaletteKeyFace::shape(QRectF(rect())).contains(QPointF(position) + QPointF(0.5, 0.5));
}

void PaletteKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set once, before the face, so that face, glyph and focus ring fade alike.
    painter.setOpacity(shownOpacity());
    const QRectF bounds(rect());
    PaletteKeyFace::paint(painter, bounds, on_, this);
    if (glyph_) {
        // Needed again, since the face's paint restores the painter to the state it had before.
        painter.setRenderHint(QPainter::Antialiasing);
        glyph_(painter, bounds, PaletteKeyFace::glyphInk(on_, this));
    }
    if (hasFocus()) {
        painter.setPen(QPen(BrandColor::accent().color(this), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(PaletteKeyFace::shape(bounds.adjusted(1, 1, -1, -1)));
    }
}

PaletteKey::Glyph PaletteKey::figure(const NotatedDuration& figure, bool isRest)
{
    // The figure is captured by value, because the function is kept and called long after this one
    // returns.
    return [figure, isRest](QPainter& painter, const QRectF& face, const QColor& ink) {
        FigureGlyph::Style style;
        style.unit = isRest ? 6.2 : 5.2;
        style.tint = ink;
        style.roundHead = true;
        // A note at unit 5.2 takes 21.84 by 28.08, a rest at 6.2 takes 26.04 by 33.48.
        const QSizeF glyph(4.2 * style.unit, 5.4 * style.unit);
        // Whole and double-whole notes have no stem: raised, they sit in the key's middle.
        const bool raised =
            !isRest
            && (figure.value() == RhythmicValue::whole || figure.value() == RhythmicValue::doubleWhole);
        painter.save();
        painter.translate(face.center().x() - glyph.width() / 2,
                          face.center().y() - glyph.height() / 2 - (raised ? 5 : 0));
        FigureGlyph::draw(painter, glyph, figure, isRest, style);
        painter.restore();
    };
}

PaletteKey::Glyph PaletteKey::dots(int count)
{
    return [count](QPainter& painter, const QRectF& face, const QColor& ink) {
        painter.setFont(BrandType::font(18, QFont::Black));
        painter.setPen(ink);
        // A count of 2 gives two bullets side by side, centred as one text.
        painter.drawText(face, Qt::AlignCenter, QString(count, QChar(0x2022)));
    };
}

PaletteKey::Glyph PaletteKey::group(const Tuplet& tuplet)
{
    return [count = tuplet.count()](QPainter& painter, const QRectF& face, const QColor& ink) {
        QFont number(QStringLiteral("serif"));
        number.setPixelSize(11);
        number.setBold(true);
        number.setItalic(true);
        const QFontMetricsF metrics(number);
        // Number and bracket are centred as one block, with 6 added for the bracket. If the number
        // is 14 high, the block is 20: it starts 10 above the centre, the bar lies 5 below it and
        // the bracket's ends reach 9 below.
        const double height = metrics.height() + 6;
        const double top = face.center().y() - height / 2;
        painter.setFont(number);
        painter.setPen(ink);
        painter.drawText(QRectF(face.left(), top, face.width(), metrics.height()), Qt::AlignCenter,
                         QString::number(count));
        // The bracket runs from 1 to 23, so an origin 12 left of the centre makes it symmetric.
        const QPointF origin(face.center().x() - 12, top + metrics.height());
        QPainterPath bracket;
        bracket.moveTo(origin + QPointF(1, 5));
        bracket.lineTo(origin + QPointF(1, 1));
        bracket.lineTo(origin + QPointF(23, 1));
        bracket.lineTo(origin + QPointF(23, 5));
        painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bracket);
    };
}

// The pointer is captured, not the text, so the name must outlive the key, as a string literal
// does.
PaletteKey::Glyph PaletteKey::symbol(const char* name, double size)
{
    return [name, size](QPainter& painter, const QRectF& face, const QColor& ink) {
        Symbols::paint(painter, name, face.center(), size, ink, QFont::Bold);
    };
}

} // namespace qv
