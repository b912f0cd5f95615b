/*
 * Turns mouse events on a handle widget into drag, end and reset callbacks, by way of an event
 * filter. A press records the start, moves report the total translation from it once the threshold
 * is passed, and the release ends the drag.
 */
#include "Metronome/MetronomeGrip.h"

#include <QLineF>
#include <QMouseEvent>
#include <QWidget>

namespace qv {

void MetronomeGrip::attach(QWidget* handle, MetronomeMover mover)
{
    // The handle is the QObject parent and deletes the grip, so no pointer is kept.
    new MetronomeGrip(handle, std::move(mover));
}

MetronomeGrip::MetronomeGrip(QWidget* handle, MetronomeMover mover)
    : QObject(handle), mover_(std::move(mover))
{
    handle->installEventFilter(this);
}

bool MetronomeGrip::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition();
            dragging_ = false;
            return true;
        }
        break;
    case QEvent::MouseMove: {
        if (!pressedAt_)
            break;
        // Global positions are used because the handle may move along with what it drags, which
        // would distort local ones.
        const QPointF translation = static_cast<QMouseEvent*>(event)->globalPosition() - *pressedAt_;
        // Once begun, a drag stays on even if the pointer returns: (3, 3) is 4.24 away and starts
        // it, (2, 3) is 3.6 and does not.
        dragging_ = dragging_ || QLineF(QPointF(), translation).length() >= minimumDistance;
        if (dragging_ && mover_.onDrag)
            mover_.onDrag(translation);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!pressedAt_)
            break;
        const QPointF translation = static_cast<QMouseEvent*>(event)->globalPosition() - *pressedAt_;
        pressedAt_.reset();
        // A press released before the threshold calls nothing.
        if (dragging_ && mover_.onEnd)
            mover_.onEnd(translation);
        dragging_ = false;
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (mover_.onReset)
            mover_.onReset();
        return true;
    default:
        break;
    }
    return false;
}

} // namespace qv
