#include "Shell/Views/LogoIcon.h"

#include "Shell/Views/AppIconRepaint.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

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

void LogoIcon::paintGlyph(QPainter& painter, const QRectF& box)
{
    paintLogoMark(painter, box);
}

LogoIcon::LogoIcon(double size, QWidget* parent) : BrandGlyph({size, size}, parent)
{
    new AppIconRepaint(*this);
}

void paintLogo(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        static QSvgRenderer renderer(QStringLiteral(":/images/Logo.svg"));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, rect);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = icon.pixmap(rect.size().toSize(), ratio);
    // Stretched to fit the frame whatever sizes the icon offers, its proportions kept.
    const QSizeF fitted = pixmap.deviceIndependentSize().scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap, pixmap.rect());
}

void paintLogoMark(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(continuousRoundedRect(rect, logoCornerRadius(std::min(rect.width(), rect.height()))),
                        Qt::IntersectClip);
    paintLogo(painter, rect);
    painter.restore();
}

} // namespace qv
