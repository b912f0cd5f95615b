/*
 * Intercepts a window's close event and blocks it when the controller's shouldClose answers false.
 */
#include "Shell/Guards/WindowCloseGuard.h"

#include <QCloseEvent>

namespace qv {

void WindowCloseController::closeWindow()
{
    if (!window_)
        return;
    // close() delivers its event before returning, so the flag covers just this one request.
    closingWithoutAsking_ = true;
    window_->close();
    closingWithoutAsking_ = false;
}

WindowCloseGuard::WindowCloseGuard(QWidget* window, WindowCloseController* controller)
    : QObject(window), window_(window), controller_(controller)
{
    if (window == nullptr)
        return;
    if (controller != nullptr)
        controller->window_ = window;
    window->installEventFilter(this);
}

WindowCloseGuard::~WindowCloseGuard()
{
    if (window_)
        window_->removeEventFilter(this);
}

bool WindowCloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::Close || !controller_)
        return false;
    if (controller_->isClosingWithoutAsking() || !controller_->shouldClose || controller_->shouldClose())
        return false;
    // Returning true keeps the event from the window, so its own closeEvent does not run.
    event->ignore();
    return true;
}

} // namespace qv
