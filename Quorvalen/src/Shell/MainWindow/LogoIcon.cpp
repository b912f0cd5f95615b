/*
 * Draws the logo as a square of the given size, centred in the widget; the drawing itself is in
 * `paintLogo`, which other painters can use.
 */
#include "Shell/MainWindow/LogoIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qv {

LogoIcon::LogoIcon(double size, QWidget* parent) : QWidget(parent), size_(size)
{
    setAccessibleName(QString());
    // Only the height is fixed: a layout may widen the widget, and painting then centres the
    // square.
    setFixedHeight(static_cast<int>(size));
}

QSize LogoIcon::sizeHint() const
{
    return {static_cast<int>(size_), static_cast<int>(size_)};
}

void LogoIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(QPointF(0, 0), QSizeF(size_, size_));
    paintLogo(painter, box.translated(QRectF(rect()).center() - box.center()));
}

void paintLogo(QPainter& painter, const QRectF& rect)
{
    // Loaded on the first call and shared by all later ones.
    static QSvgRenderer renderer(QStringLiteral(":/images/Logo.svg"));
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, rect);
}

} // namespace qv
