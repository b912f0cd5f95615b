/*
 * Draws the application icon and, if asked, the product name to its right. The constructor turns
 * the size into an icon side, a gap and a font once; sizeHint(), iconRect() and paintEvent() all
 * read that copy, so the space asked for matches what is painted.
 */
#include "About/LogoView.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppIconRepaint.h"
#include "Shell/Views/LogoIcon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

QString productName()
{
    return localized("Quorvalen");
}

} // namespace

LogoView::Metrics LogoView::metrics(Size size)
{
    switch (size) {
    case Size::small: {
        QFont font = BrandType::font(BrandType::control());
        font.setWeight(QFont::DemiBold);
        return {24, 6, font};
    }
    case Size::medium:
        return {40, 10, BrandType::font(BrandType::sectionTitle())};
    case Size::large:
        return {80, 10, BrandType::font(28, BrandWeight::semibold)};
    case Size::extraLarge:
        break;
    }
    // The switch has no default, so a compiler can warn about a new size without a case; until it
    // has one, it looks like extraLarge.
    return {128, 10, BrandType::font(36, BrandWeight::semibold)};
}

LogoView::LogoView(Size size, bool showTitle, QWidget* parent)
    : QWidget(parent), metrics_(metrics(size)), showTitle_(showTitle)
{
    new AppIconRepaint(*this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With its title the mark reads as the product name; alone it is decoration.
    if (showTitle_)
        setAccessibleName(productName());
    else
        markAsDecorative(*this);
}

QSize LogoView::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(metrics_.side));
    if (!showTitle_)
        return {side, side};
    const QFontMetrics font(metrics_.font);
    // A medium mark with a name 90 pixels wide asks for 40 + 10 + 90 = 140.
    const int width =
        side + static_cast<int>(std::ceil(metrics_.spacing)) + font.horizontalAdvance(productName());
    return {width, std::max(side, font.height())};
}

double LogoView::cornerRadius() const
{
    return logoCornerRadius(metrics_.side);
}

QRectF LogoView::iconRect() const
{
    // Centred vertically, since a tall font can make the widget higher than the icon: a side of 24
    // in a height of 30 starts at 3.
    return {0, (height() - metrics_.side) / 2, metrics_.side, metrics_.side};
}

void LogoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon = iconRect();
    paintLogoMark(painter, icon);
    if (!showTitle_)
        return;
    painter.setFont(metrics_.font);
    painter.setPen(BrandColor::text().color(this));
    // QRectF's right() is x plus width, without QRect's off-by-one, so a medium title starts at
    // exactly 40 + 10 = 50.
    const QRectF title(icon.right() + metrics_.spacing, 0, width() - icon.right() - metrics_.spacing,
                       height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, productName());
}

} // namespace qv
