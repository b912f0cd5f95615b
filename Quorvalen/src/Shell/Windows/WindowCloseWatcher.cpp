#include "Shell/Windows/WindowCloseWatcher.h"

#include <QEvent>

namespace qv {

WindowCloseWatcher::WindowCloseWatcher(QWidget* window, std::function<void()> action, QObject* parent)
    : QObject(parent), action_(std::move(action))
{
    watch(window);
}

WindowCloseWatcher::~WindowCloseWatcher()
{
    if (window_)
        window_->removeEventFilter(this);
}

void WindowCloseWatcher::watch(QWidget* window)
{
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    closeRequested_ = false;
    if (window_)
        window_->installEventFilter(this);
}

bool WindowCloseWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // An accepted close hides the window before control returns to the event
        // loop; a refused one leaves the request to be forgotten there.
        closeRequested_ = true;
        QMetaObject::invokeMethod(
            this, [this] { closeRequested_ = false; }, Qt::QueuedConnection);
        break;
    case QEvent::Hide:
        if (closeRequested_ && !window_->isVisible()) {
            closeRequested_ = false;
            if (action_)
                action_();
        }
        break;
    case QEvent::Show:
        closeRequested_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace qv
