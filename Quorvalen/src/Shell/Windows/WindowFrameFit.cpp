#include "Shell/Windows/WindowFrameFit.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace qv {

namespace {

QMargins frameMargins(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

} // namespace

void WindowFrameFit::fit(QWidget& window, const QRect& area)
{
    auto* fit = new WindowFrameFit(window, area);
    fit->apply();
    window.installEventFilter(fit);
    QTimer::singleShot(watchMilliseconds, fit, &QObject::deleteLater);
}

WindowFrameFit::WindowFrameFit(QWidget& window, const QRect& area)
    : QObject(&window), window_(&window), area_(area)
{
}

void WindowFrameFit::apply()
{
    applied_ = frameMargins(*window_);
    if (window_->isMaximized() || window_->isFullScreen())
        return;
    window_->setGeometry(area_.marginsRemoved(applied_));
}

bool WindowFrameFit::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
        && frameMargins(*window_) != applied_)
        apply();
    return false;
}

} // namespace qv
