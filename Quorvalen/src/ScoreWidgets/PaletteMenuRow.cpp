/*
 * Keeps the state of a palette row and paints it. The setters store what they are given and ask
 * for a repaint; `paintEvent` then hands everything to the static `paintFace`, which uses only its
 * arguments, so other widgets can borrow the same look. The shown value and the spoken one are
 * held apart, and each `setValue` makes them agree again.
 */
#include "ScoreWidgets/PaletteMenuRow.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <utility>

namespace qv {

PaletteMenuRow::PaletteMenuRow(QString title, Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), title_(std::move(title)), glyph_(std::move(glyph))
{
    setFixedSize(rowWidth, rowHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title_);
}

void PaletteMenuRow::setValue(std::optional<QString> value, bool active)
{
    value_ = std::move(value);
    active_ = active;
    // An absent value is spoken as an empty string. A subclass with more to say must call
    // `setSpokenValue` after `setValue`, as this line overwrites it.
    setSpokenValue(value_.value_or(QString()));
    update();
}

void PaletteMenuRow::setSpokenValue(QString value)
{
    // The member takes the new text before the announcement, which needs the old one as well.
    const QString before = std::exchange(spokenValue_, std::move(value));
    AccessibleValueText::announceChange(this, before, spokenValue_);
}

void PaletteMenuRow::setGlyph(Glyph glyph)
{
    glyph_ = std::move(glyph);
    update();
}

QSize PaletteMenuRow::sizeHint() const
{
    return {rowWidth, rowHeight};
}

void PaletteMenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : disabledOpacity);
    paintFace(painter, *this, title_, glyph_, value_, active_);
}

void PaletteMenuRow::paintFace(QPainter& painter, const QWidget& widget, const QString& title,
                               const Glyph& glyph, const std::optional<QString>& value, bool lit)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = widget.width();
    const double height = widget.height();
    paintRoundedFrame(painter, QRectF(widget.rect()), 6.5, BrandColor::well().color(&widget),
                      BrandColor::text().color(&widget, 0.25), 1);

    // At 28 points high the glyph's box runs from 6 to 28 across and from 3 to 25 down, and the
    // title starts at 36.
    double x = 6;
    const QColor glyphColor =
        lit ? BrandColor::accent().color(&widget) : BrandColor::textTertiary().color(&widget);
    if (glyph)
        glyph(painter, QRectF(x, (height - 22) / 2.0, 22, 22), glyphColor);
    x += 22 + 8;
    const QFont titleFont = BrandType::font(11, BrandWeight::semibold);
    painter.setFont(titleFont);
    painter.setPen(BrandColor::text().color(&widget));
    const QFontMetricsF titleMetrics(titleFont);
    const double titleWidth = titleMetrics.horizontalAdvance(title);
    painter.drawText(QRectF(x, 0, titleWidth + 1, height), Qt::AlignVCenter | Qt::AlignLeft, title);
    const double chevronRight = width - 10;
    Symbols::paint(painter, "chevron.down", QPointF(chevronRight - 4.5, height / 2.0), 9,
                   BrandColor::textTertiary().color(&widget), QFont::DemiBold);
    if (value) {
        // The value gets what the title leaves. At 202 wide the chevron ends at 192, so `right` is
        // 175; a title 60 wide puts `left` at 100 and leaves 75. A title too long for the row
        // gives a width of 0, not a negative one.
        const double left = x + titleWidth + 4;
        const double right = chevronRight - 9 - 8;
        // A long value shrinks only as far as it must, down to 0.75, and is cut short after that.
        BrandMusicText::Options fitted;
        fitted.minimumScale = 0.75;
        fitted.alignment = Qt::AlignVCenter | Qt::AlignRight;
        painter.setPen(BrandColor::accent().color(&widget));
        BrandMusicText::draw(painter, QRectF(left, 0, std::max(0.0, right - left), height), *value,
                             BrandType::caption(), fitted);
    }
}

} // namespace qv
