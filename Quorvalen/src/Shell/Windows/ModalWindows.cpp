#include "Shell/Windows/ModalWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace qv {

ModalWindows::ModalWindows()
{
    qApp->installEventFilter(this);
}

ModalWindows& ModalWindows::shared()
{
    static auto* windows = new ModalWindows;
    return *windows;
}

bool ModalWindows::anyShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible() && window->isModal(); });
}

bool ModalWindows::eventFilter(QObject* watched, QEvent* event)
{
    // A widget is counted visible when its show event comes, and no longer when its hide
    // event does; the window system maps it after the one and unmaps it before the other.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            emit changed();
    }
    return false;
}

} // namespace qv
