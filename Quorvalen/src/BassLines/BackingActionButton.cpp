/*
 * Draws a one-line button of fixed height whose width follows its title. sizeHint and paintEvent
 * share the same insets, symbol size, gap and font, so a change to one of them must keep both in
 * step or the title no longer fits its room. The fixed size policy makes the hint the size a
 * layout gives.
 */
#include "BassLines/BackingActionButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

namespace {

constexpr int buttonInset = 8;
constexpr int actionPlateHeight = 22;
constexpr double actionSymbolSize = 12;
constexpr int actionSymbolGap = 5;

QFont actionTitleFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

} // namespace

BackingActionButton::BackingActionButton(const QString& title, std::string symbol, const QString& help,
                                         QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(help);
    setTitle(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The one place that changes the title, so that the drawn text and the spoken name stay the same.
// updateGeometry makes the parent layout ask sizeHint again, as a new title has a new width;
// without it a longer title would be cut off.
void BackingActionButton::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize BackingActionButton::sizeHint() const
{
    const int textWidth = QFontMetrics(actionTitleFont()).horizontalAdvance(text());
    // Everything but the title takes 8 + 12 + 5 + 8 = 33, so a title 60 wide makes a button 93
    // wide.
    return {buttonInset + static_cast<int>(actionSymbolSize) + actionSymbolGap + textWidth + buttonInset,
            actionPlateHeight};
}

void BackingActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BrandColor& ink = BrandColor::text();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.color(this, isDown() ? 0.16 : 0.08));
    painter.drawPath(continuousRoundedRect(QRectF(rect()), 4));
    const double middle = actionPlateHeight / 2.0;
    Symbols::paint(painter, symbol_, QPointF(buttonInset + actionSymbolSize / 2, middle), actionSymbolSize,
                   ink.color(this), QFont::DemiBold);
    painter.setFont(actionTitleFont());
    painter.setPen(ink.color(this));
    // The title starts at 8 + 12 + 5 = 25, and its room ends one inset before the right edge,
    // mirroring the sum in sizeHint.
    const int textLeft = buttonInset + static_cast<int>(actionSymbolSize) + actionSymbolGap;
    painter.drawText(QRect(textLeft, 0, width() - textLeft - buttonInset, actionPlateHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace qv
