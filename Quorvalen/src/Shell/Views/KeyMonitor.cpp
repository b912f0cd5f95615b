/*
 * One `eventFilter` serves two registrations: a lasting one on the view, which follows its Show
 * and Hide, and one on the application, present while the view is shown, which sees key presses
 * before their receivers do. `handles` decides whether a press belongs to the shortcut; an
 * accepted press stops there and any other goes on.
 */
#include "Shell/Views/KeyMonitor.h"

#include "QuorvalenDesign/KeyboardReach.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv {

namespace {

// With no focus widget every cast gives null, so the answer is false.
bool isEditingText(const QWidget* focus)
{
    return qobject_cast<const QLineEdit*>(focus) != nullptr
           || qobject_cast<const QTextEdit*>(focus) != nullptr
           || qobject_cast<const QPlainTextEdit*>(focus) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

// A modal dialog whose parent window is `window`: the window's sheet.
bool hasAttachedDialog(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != window && modal->parentWidget() != nullptr
           && modal->parentWidget()->window() == window;
}

} // namespace

KeyMonitor::KeyMonitor(QWidget* view, int key, std::function<void()> action, Qt::KeyboardModifiers refused)
    : QObject(view), view_(view), key_(key), refused_(refused), action_(std::move(action))
{
    view->installEventFilter(this);
    // A view that is already visible has had its Show event, so the application filter must go in
    // now.
    if (view->isVisible())
        install();
}

KeyMonitor::~KeyMonitor()
{
    remove();
}

void KeyMonitor::install()
{
    if (installed_)
        return;
    qApp->installEventFilter(this);
    installed_ = true;
}

void KeyMonitor::remove()
{
    if (!installed_)
        return;
    qApp->removeEventFilter(this);
    installed_ = false;
}

bool KeyMonitor::handles(QObject* receiver, const QKeyEvent& event) const
{
    // Shift-Tab arrives as Backtab with Shift held, so Tab has to match both codes; a `refused_`
    // that names Shift then turns it away in the next test.
    const bool keyMatches = event.key() == key_ || (key_ == Qt::Key_Tab && event.key() == Qt::Key_Backtab);
    if (!keyMatches || (event.modifiers() & refused_))
        return false;
    // The application also delivers key events to objects that are not widgets, such as the native
    // window's QWindow. The cast passes those on, and the press is judged when it reaches a
    // widget.
    const auto* target = qobject_cast<const QWidget*>(receiver);
    if (target == nullptr || !view_ || target->window() != view_->window())
        return false;
    const QWidget* window = view_->window();
    // A control the keyboard reached takes its keys (Space presses it).
    return !hasAttachedDialog(window) && !isEditingText(window->focusWidget())
           && !KeyboardReach::hasKeyboardFocus(window);
}

bool KeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_) {
        if (event->type() == QEvent::Show)
            install();
        else if (event->type() == QEvent::Hide)
            remove();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!handles(watched, key))
        return false;
    // A repeat skips the action but is still swallowed below, so a held key acts once and its
    // repeats do not reach the receiver.
    if (!key.isAutoRepeat() && action_)
        action_();
    return true;
}

} // namespace qv
