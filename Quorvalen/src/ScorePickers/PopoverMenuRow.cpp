/*
 * Holds what a palette row shows and hands it to the shared face painter. Each setter stores its
 * value and schedules a repaint, so several calls in a row can share one.
 */
#include "ScorePickers/PopoverMenuRow.h"

#include <QPainter>

namespace qv {

PopoverMenuRow::PopoverMenuRow(Side side, QString title, Glyph glyph, QWidget* parent)
    : PopoverButton(side, parent), title_(std::move(title)), glyph_(std::move(glyph))
{
    setAccessibleName(title_);
}

void PopoverMenuRow::setRow(std::optional<QString> value, bool active)
{
    value_ = std::move(value);
    active_ = active;
    // An absent value is spoken as an empty string.
    setSpokenValue(value_.value_or(QString()));
    update();
}

void PopoverMenuRow::setTitle(QString title)
{
    title_ = std::move(title);
    setAccessibleName(title_);
    update();
}

void PopoverMenuRow::setGlyph(Glyph glyph)
{
    glyph_ = std::move(glyph);
    update();
}

QSize PopoverMenuRow::sizeHint() const
{
    return {static_cast<int>(rowWidth), static_cast<int>(rowHeight)};
}

void PopoverMenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(shownOpacity());
    // Opening the popover and the end of its frame both request a repaint, which keeps this light
    // current.
    PaletteMenuRow::paintFace(painter, *this, title_, glyph_, value_, active_ || isShowing());
}

} // namespace qv
