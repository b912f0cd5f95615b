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
    start(window, area, false);
}

void WindowFrameFit::centre(QWidget& window, const QRect& area)
{
    start(window, area, true);
}

void WindowFrameFit::start(QWidget& window, const QRect& area, bool centred)
{
    auto* fit = new WindowFrameFit(window, area, centred);
    fit->apply();
    window.installEventFilter(fit);
    QTimer::singleShot(watchMilliseconds, fit, &QObject::deleteLater);
}

WindowFrameFit::WindowFrameFit(QWidget& window, const QRect& area, bool centred)
    : QObject(&window), window_(&window), area_(area), centred_(centred)
{
}

void WindowFrameFit::apply()
{
    applied_ = frameMargins(*window_);
    if (window_->isMaximized() || window_->isFullScreen())
        return;
    if (!centred_) {
        window_->setGeometry(area_.marginsRemoved(applied_));
        return;
    }
    // A window's position is that of its frame.
    QRect frame(QPoint(), window_->size().grownBy(applied_));
    frame.moveCenter(area_.center());
    window_->move(frame.topLeft());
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
