#include "Shell/Views/LogoIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qv {

void LogoIcon::paintGlyph(QPainter& painter, const QRectF& box)
{
    paintLogo(painter, box);
}

void paintLogo(QPainter& painter, const QRectF& rect)
{
    static QSvgRenderer renderer(QStringLiteral(":/images/Logo.svg"));
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, rect);
}

} // namespace qv
