/*
 * Draws the preset menu's button from both ends inwards: the slider symbol is placed from the left
 * edge, the chevron and the modified mark from the right, and the name gets the room between them.
 * setFace brings in new content and refreshes layout, painting and the spoken value together.
 * sizeHint adds up the same constants that paintEvent places by, so a layout change in one has to
 * be made in the other. Hovering changes only the rim's opacity.
 */
#include "Presets/PresetMenuButton.h"

#include "Presets/PresetSymbols.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {
namespace {

constexpr double horizontalMargin = 14, verticalMargin = 9, spacing = 10;
constexpr double sliderSize = 12, chevronSize = 9, markSize = 6;
constexpr double idleRim = 0.25, hoveredRim = 0.45;

// sizeHint measures with this font and paintEvent draws with it; with different fonts the name
// could be elided at the button's own size.
QFont nameFont()
{
    return BrandType::font(BrandType::body().size, BrandWeight::semibold);
}

} // namespace

PresetMenuButton::PresetMenuButton(QWidget* parent) : QAbstractButton(parent), rimOpacity_(this, idleRim)
{
    registerPresetSymbols();
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void PresetMenuButton::setFace(const QString& name, bool modified, const QString& spokenValue)
{
    name_ = name;
    modified_ = modified;
    // The call takes the old and the new value, so spokenValue_ may be replaced only after it.
    AccessibleValueText::announceChange(this, spokenValue_, spokenValue);
    spokenValue_ = spokenValue;
    // The size hint depends on the name and the mark, so the layout has to ask for it again; a
    // repaint alone would keep the old width.
    updateGeometry();
    update();
}

QSize PresetMenuButton::sizeHint() const
{
    const QFontMetricsF metrics(nameFont());
    // The fixed parts come to 28 + 12 + 10 + 10 + 9 = 69, and the mark adds 16. A name 80.2 wide
    // without the mark gives 149.2, which is returned as 151.
    double width = 2 * horizontalMargin + sliderSize + spacing + metrics.horizontalAdvance(name_) + spacing
                   + chevronSize;
    if (modified_)
        width += markSize + spacing;
    // Rounded up, so that the name is never elided at the button's own size.
    return {int(std::ceil(width)) + 1,
            int(std::ceil(2 * verticalMargin + std::max(metrics.height(), sliderSize)))};
}

double PresetMenuButton::chevronLeft() const
{
    return width() - horizontalMargin - chevronSize;
}

QRectF PresetMenuButton::modifiedMarkRect() const
{
    if (!modified_)
        return {};
    return {chevronLeft() - spacing - markSize, (height() - markSize) / 2.0, markSize, markSize};
}

void PresetMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                      BrandColor::text().color(this, rimOpacity_.value()), 1, CornerStyle::continuous);

    const double middle = height() / 2.0;
    const QColor secondary = BrandColor::textSecondary().color(this);
    Symbols::paint(painter, "slider.horizontal.3", {horizontalMargin + sliderSize / 2, middle}, sliderSize,
                   secondary);
    const double nameLeft = horizontalMargin + sliderSize + spacing;
    // In a button 200 wide the chevron starts at 177 and the mark at 161, so the name ends at 151,
    // or at 167 without the mark.
    const double nameRight = modified_ ? modifiedMarkRect().left() - spacing : chevronLeft() - spacing;
    painter.setFont(nameFont());
    painter.setPen(BrandColor::text().color(this));
    // A button narrower than its fixed parts would give a negative width, so it stops at zero.
    const QRectF nameRect(nameLeft, 0, std::max(0.0, nameRight - nameLeft), height());
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(nameFont()).elidedText(name_, Qt::ElideRight, nameRect.width()));
    if (modified_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::accent().color(this));
        painter.drawEllipse(modifiedMarkRect());
    }
    Symbols::paint(painter, "chevron.down", {chevronLeft() + chevronSize / 2, middle}, chevronSize, secondary,
                   QFont::Bold);
}

void PresetMenuButton::enterEvent(QEnterEvent* event)
{
    rimOpacity_.animateTo(hoveredRim, BrandMotion::easeOutFast);
    emit hoverChanged(true);
    QAbstractButton::enterEvent(event);
}

void PresetMenuButton::leaveEvent(QEvent* event)
{
    rimOpacity_.animateTo(idleRim, BrandMotion::easeOutFast);
    emit hoverChanged(false);
    QAbstractButton::leaveEvent(event);
}

} // namespace qv
