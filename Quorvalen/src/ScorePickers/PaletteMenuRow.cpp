/*
 * Paints a one-line button from a stored title, glyph, optional value and active flag. The setters
 * store the new content and ask for a repaint, and those for the title and value also update the
 * spoken texts. The size is constant, so they need not touch the geometry; paintEvent fits the
 * content into it.
 */
#include "ScorePickers/PaletteMenuRow.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

PaletteMenuRow::PaletteMenuRow(Side side, QString title, Glyph glyph, QWidget* parent)
    : PopoverButton(side, parent), title_(std::move(title)), glyph_(std::move(glyph))
{
    setAccessibleName(title_);
}

void PaletteMenuRow::setRow(std::optional<QString> value, bool active)
{
    value_ = std::move(value);
    active_ = active;
    // An absent value clears the description, so an old one is not spoken.
    setAccessibleDescription(value_.value_or(QString()));
    update();
}

void PaletteMenuRow::setTitle(QString title)
{
    title_ = std::move(title);
    setAccessibleName(title_);
    update();
}

void PaletteMenuRow::setGlyph(Glyph glyph)
{
    glyph_ = std::move(glyph);
    update();
}

QSize PaletteMenuRow::sizeHint() const
{
    return {static_cast<int>(rowWidth), static_cast<int>(rowHeight)};
}

void PaletteMenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shownOpacity());
    const QRectF bounds(rect());
    // An open popup lights the background too, but the glyph takes the accent colour only from
    // active_.
    const bool lit = active_ || isShowing();
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? BrandColor::accent().color(this, 0.12) : BrandColor::text().color(this, 0.05));
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const QColor glyphColour = (active_ ? BrandColor::accent() : BrandColor::textSecondary()).color(this);
    const QRectF glyphBox(6, bounds.center().y() - 11, 22, 22);
    // Without a glyph its box stays blank and the title keeps its place.
    if (glyph_)
        glyph_(painter, glyphBox, glyphColour);
    // At 202 points wide the chevron's box runs from 184 to 196.
    const QRectF chevron(bounds.right() - 18, bounds.top(), 12, bounds.height());
    Symbols::paint(painter, "chevron.down", chevron.center(), 8, BrandColor::textTertiary().color(this), QFont::Bold);
    double left = glyphBox.right() + 6;
    painter.setFont(BrandType::font(BrandType::control()));
    painter.setPen(BrandColor::text().color(this));
    const double titleWidth = painter.fontMetrics().horizontalAdvance(title_);
    painter.drawText(QRectF(left, 0, titleWidth + 1, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter, title_);
    left += titleWidth + 8;
    if (value_) {
        painter.setFont(BrandType::font(BrandType::caption()));
        painter.setPen(BrandColor::music().color(this));
        // The value gets what the title leaves. A 60-point title moves left to 34 + 60 + 8 = 102,
        // so the box is 184 - 102 - 4 = 78 points wide, and a longer value is elided.
        const QRectF valueBox(left, 0, chevron.left() - left - 4, bounds.height());
        painter.drawText(valueBox, Qt::AlignRight | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(*value_, Qt::ElideRight, int(valueBox.width())));
    }
}

} // namespace qv
