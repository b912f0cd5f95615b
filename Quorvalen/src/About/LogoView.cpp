#include "About/LogoView.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppIconRepaint.h"
#include "Shell/Views/LogoIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

QString productName()
{
    return localized("Quorvalen");
}

// A rounded rectangle whose corners flow out of the straight sides: each corner is
// one cubic that leaves its side 1.528 radii from the corner, gently, and passes the
// diagonal where a circular corner of `radius` would, so it reads as that radius
// without the kink where arc meets line.
QPainterPath continuousRoundedRect(const QRectF& rect, double radius)
{
    const double start = std::min(1.528 * radius, std::min(rect.width(), rect.height()) / 2);
    // Chosen so the curve's midpoint lies (1 − 1/√2) radii from the corner on the diagonal.
    const double handle = std::max((8 * (1 - std::sqrt(0.5)) * radius - start) / 3, 0.0);
    const QPointF corners[4] = {rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()};
    // Along the side arriving at each corner, then along the side leaving it.
    const QPointF arriving[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    QPainterPath path;
    path.moveTo(rect.left() + start, rect.top());
    for (int i = 0; i < 4; ++i) {
        const QPointF in = arriving[i];
        const QPointF out = arriving[(i + 1) % 4];
        path.lineTo(corners[i] - in * start);
        path.cubicTo(corners[i] - in * handle, corners[i] + out * handle, corners[i] + out * start);
    }
    path.closeSubpath();
    return path;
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
    const int width =
        side + static_cast<int>(std::ceil(metrics_.spacing)) + font.horizontalAdvance(productName());
    return {width, std::max(side, font.height())};
}

QRectF LogoView::iconRect() const
{
    return {0, (height() - metrics_.side) / 2, metrics_.side, metrics_.side};
}

void LogoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon = iconRect();
    painter.save();
    painter.setClipPath(continuousRoundedRect(icon, cornerRadius()));
    paintLogo(painter, icon);
    painter.restore();
    if (!showTitle_)
        return;
    painter.setFont(metrics_.font);
    painter.setPen(BrandColor::text().color(this));
    const QRectF title(icon.right() + metrics_.spacing, 0, width() - icon.right() - metrics_.spacing,
                       height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, productName());
}

} // namespace qv
