#include "Shell/Views/AppIconRepaint.h"

#include <QEvent>

namespace qv {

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

} // namespace qv
