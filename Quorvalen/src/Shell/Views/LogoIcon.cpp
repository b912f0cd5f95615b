#include "Shell/Views/LogoIcon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

namespace qv {

void LogoIcon::paintGlyph(QPainter& painter, const QRectF& box)
{
    paintLogo(painter, box);
}

LogoIcon::LogoIcon(double size, QWidget* parent) : BrandGlyph({size, size}, parent)
{
    new AppIconRepaint(*this);
}

AppIconRepaint::AppIconRepaint(QWidget& mark) : QObject(&mark), mark_(mark)
{
    mark.installEventFilter(this);
    watchWindow();
}

void AppIconRepaint::watchWindow()
{
    QWidget* window = mark_.window();
    if (window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_ != &mark_)
        window_->installEventFilter(this);
}

bool AppIconRepaint::eventFilter(QObject* watched, QEvent* event)
{
    // An ancestor may move the mark to another window without telling it, so the window is
    // looked up again whenever the mark is shown.
    if (watched == &mark_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        watchWindow();
    if (event->type() == QEvent::ApplicationWindowIconChange || event->type() == QEvent::WindowIconChange)
        mark_.update();
    return false;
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

} // namespace qv
