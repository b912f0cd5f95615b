/*
 * Gives design controls keyboard operation through a single event filter on the application.
 * Widgets that can be pressed or adjusted get a Tab focus policy when polished, a ring is put on a
 * widget whose focus came from the keyboard, and key presses then close windows or operate the
 * control inside the ring. The ring is also the state that tells keyboard focus from mouse focus:
 * a control answers keys here only while the ring is visible on it. install() needs the
 * application object to exist, as the filter is parented to qApp.
 */
#include "QuorvalenDesign/KeyboardReach.h"

#include "FocusRing.h"
#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace qv {

namespace {

AccessibleControl* designControl(QObject* object)
{
    return object->isWidgetType() ? dynamic_cast<AccessibleControl*>(object) : nullptr;
}

bool isTabReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

bool isPress(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Design controls are plain widgets, which take no focus unless told: those a
// user presses or adjusts join the Tab chain when they are first shown.
void joinFocusChain(QWidget& widget)
{
    const AccessibleControl* control = designControl(&widget);
    // A policy that was already set is kept, so only widgets still at NoFocus are changed.
    if (control != nullptr && widget.focusPolicy() == Qt::NoFocus
        && (control->accessiblePressable() || control->accessibleAdjustable()))
        widget.setFocusPolicy(Qt::TabFocus);
}

// Presses or adjusts the focused control; false when the key is not for it.
bool operate(QWidget& focus, const QKeyEvent& key)
{
    // Keypad Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or Alt held
    // the key is left to others.
    if ((key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::KeyboardModifiers())
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&focus)) {
        // Qt's buttons take Space themselves.
        if (key.key() == Qt::Key_Space || !isPress(key))
            return false;
        button->animateClick();
        return true;
    }
    AccessibleControl* control = designControl(&focus);
    if (control == nullptr)
        return false;
    if (isPress(key) && control->accessiblePressable()) {
        // A held key is still consumed when it repeats, but presses the control only once. Arrow
        // keys below do repeat.
        if (!key.isAutoRepeat())
            control->accessiblePress();
        return true;
    }
    if (!control->accessibleAdjustable())
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        control->accessibleIncrement();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Left:
        control->accessibleDecrement();
        return true;
    default:
        return false;
    }
}

} // namespace

KeyboardReach::KeyboardReach() : ring_(new FocusRing) {}

// The ring is a window of its own, which no parent takes with it: it goes with the reach,
// when the application does.
KeyboardReach::~KeyboardReach()
{
    delete ring_;
}

KeyboardReach& KeyboardReach::install()
{
    // Made on the first call and reused by later ones. It lives on the heap because qApp, as its
    // parent, deletes it.
    static KeyboardReach* reach = [] {
        auto* made = new KeyboardReach;
        made->setParent(qApp);
        qApp->installEventFilter(made);
        return made;
    }();
    return *reach;
}

bool KeyboardReach::hasKeyboardFocus(const QWidget* window)
{
    if (window == nullptr)
        return false;
    // The ring has to follow this window's own focus widget, so a ring in another window gives
    // false here.
    const KeyboardReach& reach = install();
    return reach.ring_ && reach.ring_->isVisible() && reach.ring_->control() != nullptr
           && reach.ring_->control() == window->focusWidget();
}

void KeyboardReach::showRing(QWidget* focus)
{
    if (!ring_)
        ring_ = new FocusRing;
    ring_->follow(focus);
}

bool KeyboardReach::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (watched->isWidgetType())
            joinFocusChain(*static_cast<QWidget*>(watched));
        return false;
    case QEvent::FocusIn:
        // The ring's own focus events are skipped, or it would start to follow itself.
        if (watched->isWidgetType() && watched != ring_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A Tab reason can also be passed to setFocus() by code, so it counts only after a
            // real Tab key press. The flag is used up by the next focus change.
            const bool byKeyboard = reason == Qt::ShortcutFocusReason || (isTabReason(reason) && tabPressed_);
            tabPressed_ = false;
            showRing(byKeyboard ? static_cast<QWidget*>(watched) : nullptr);
        }
        return false;
    case QEvent::MouseButtonPress:
        if (ring_ && ring_->control() != nullptr)
            showRing(nullptr);
        return false;
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The filter sees the key before the widget does, so the flag is set by the time Tab moves
        // the focus.
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
            tabPressed_ = true;
        return watched->isWidgetType() && keyPressed(static_cast<QWidget*>(watched), key);
    }
    default:
        return false;
    }
}

bool KeyboardReach::keyPressed(QWidget* target, const QKeyEvent& key)
{
    QWidget* window = target->window();
    // Key events are delivered to the focus widget and then to its parents: act once.
    if (target != QApplication::focusWidget() && target != window)
        return false;
    // The modifiers must match exactly: Ctrl+Shift+W does not close the window.
    if (key.key() == Qt::Key_W && key.modifiers() == Qt::ControlModifier) {
        if (window->property(mainWindow).toBool() || window->windowType() == Qt::Popup)
            return false;
        window->close();
        return true;
    }
    if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier
        && window->property(closesOnEscape).toBool()) {
        window->close();
        return true;
    }
    QWidget* focus = window->focusWidget();
    // The window itself also passes the check above, so the target is compared again: a key that
    // climbs to the window must not operate the focused child a second time.
    return focus != nullptr && focus == target && hasKeyboardFocus(window) && operate(*focus, key);
}

} // namespace qv
