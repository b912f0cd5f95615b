/*
 * `paintGlyph` draws through `paintLogoMark`, which sets a rounded clip and calls `paintLogo` for
 * the picture itself. The window icon is asked for at each paint, so a changed icon shows at the
 * next one.
 */
#include "Shell/Views/LogoIcon.h"

#include "Shell/Views/AppIconRepaint.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <algorithm>

namespace qv {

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
        // Static, so the SVG is loaded once, at the first paint without an icon, and reused.
        static QSvgRenderer renderer(QStringLiteral(":/images/Logo.svg"));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, rect);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The ratio asks for device pixels: a 32 point frame at ratio 2 wants 64 by 64.
    const QPixmap pixmap = icon.pixmap(rect.size().toSize(), ratio);
    // Stretched to fit the frame whatever sizes the icon offers, its proportions kept.
    const QSizeF fitted = pixmap.deviceIndependentSize().scaled(rect.size(), Qt::KeepAspectRatio);
    // A pixmap of 100 by 50 in a 40 by 40 frame becomes 40 by 20, 10 below the top.
    const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap, pixmap.rect());
}

void paintLogoMark(QPainter& painter, const QRectF& rect)
{
    // Restoring also undoes the render hints that `paintLogo` leaves set.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the radius: 40 by 20 gives 4. Intersecting keeps a clip the caller has
    // set.
    painter.setClipPath(continuousRoundedRect(rect, logoCornerRadius(std::min(rect.width(), rect.height()))),
                        Qt::IntersectClip);
    paintLogo(painter, rect);
    painter.restore();
}

} // namespace qv
