/*
 * Turns presses, drags and double clicks into QMouseEvents for one widget. Delivery is
 * synchronous, so a test can check the widget's state straight after a call. No button state is
 * kept between calls: the caller has to press before moving and release afterwards.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace qv::test {

// Sends mouse events straight to a widget, with modifiers on every event (QTest's
// moves carry none).
class MouseDriver {
public:
    explicit MouseDriver(QWidget& widget) : widget_(widget) {}

    void press(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void move(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        // A move is caused by no button; the held left button shows in the button set, which is
        // what separates this from a hover.
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void hover(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, {}); }
    void release(QPointF at, Qt::KeyboardModifiers modifiers = {})
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void doubleClick(QPointF at)
    {
        press(at);
        release(at);
        // Qt reports the second press of a double click as this event, in place of a normal press.
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, {});
        release(at);
    }
    // A vertical drag from `from` by `dy` points, in `steps` moves.
    void drag(QPointF from, double dy, int steps = 10, Qt::KeyboardModifiers modifiers = {})
    {
        press(from, modifiers);
        for (int i = 1; i <= steps; ++i) {
            // With dy of -50 and 10 steps the moves land at -5, -10 and so on to -50, so the
            // release adds no travel.
            move(from + QPointF(0, dy * i / steps), modifiers);
        }
        release(from + QPointF(0, dy), modifiers);
    }

private:
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, at, widget_.mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&widget_, &event);
    }

    // Held by reference, so the widget must outlive the driver.
    QWidget& widget_;
};

} // namespace qv::test
