/*
 * Fits a window at once, then again when its frame margins turn out different. Each request makes
 * a helper object owned by the window, which applies the fit, then filters the window's events
 * until a timer deletes it. The margins last used are kept in applied_, and comparing them with
 * the current ones decides whether a move, resize or show calls for another fit.
 */
#include "Shell/Windows/WindowFrameFit.h"

#include "QuorvalenDesign/PopupPlace.h"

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

// `wanted` made no larger than `room`: a window whose minimum size does not fit in the
// room gives up that minimum, since a window past the screen's edge cannot be used at all.
QSize sizeWithin(QWidget& window, QSize wanted, QSize room)
{
    const QSize minimum = window.minimumSize();
    // The minimum has to drop first, or expandedTo below would push the size past the room again.
    if (minimum.width() > room.width() || minimum.height() > room.height())
        window.setMinimumSize(minimum.boundedTo(room));
    return wanted.boundedTo(room).expandedTo(window.minimumSize());
}

} // namespace

void WindowFrameFit::fit(QWidget& window, const QRect& area)
{
    start(window, area, Mode::fill);
}

void WindowFrameFit::centre(QWidget& window, const QRect& area)
{
    start(window, area, Mode::centre);
}

void WindowFrameFit::keepInside(QWidget& window, const QRect& area)
{
    start(window, area, Mode::inside);
}

void WindowFrameFit::start(QWidget& window, const QRect& area, Mode mode)
{
    auto* fit = new WindowFrameFit(window, area, mode);
    fit->apply();
    // Installed after the first fit, so the events sent during that fit do not come back here.
    window.installEventFilter(fit);
    QTimer::singleShot(watchMilliseconds, fit, &QObject::deleteLater);
}

WindowFrameFit::WindowFrameFit(QWidget& window, const QRect& area, Mode mode)
    : QObject(&window), window_(&window), area_(area), mode_(mode)
{
}

void WindowFrameFit::apply()
{
    // Recorded before any geometry changes, so events caused by this fit find equal margins and do
    // not start another one.
    applied_ = frameMargins(*window_);
    if (window_->isMaximized() || window_->isFullScreen())
        return;
    if (mode_ == Mode::inside) {
        applyInside();
        return;
    }
    const QSize room = area_.marginsRemoved(applied_).size();
    if (mode_ == Mode::fill) {
        // Called only to lower the minimum size; the result is not needed, since the window takes
        // the whole room. With an area of 1000 by 800 and a title bar of 30, that is 1000 by 770.
        sizeWithin(*window_, room, room);
        window_->setGeometry(area_.marginsRemoved(applied_));
        return;
    }
    const QSize size = sizeWithin(*window_, window_->size(), room);
    if (size != window_->size())
        window_->resize(size);
    // A window's position is that of its frame.
    QRect frame(QPoint(), size.grownBy(applied_));
    frame.moveCenter(area_.center());
    window_->move(frame.topLeft());
}

void WindowFrameFit::applyInside()
{
    const QSize size = sizeWithin(*window_, window_->size(), area_.marginsRemoved(applied_).size());
    if (size != window_->size())
        window_->resize(size);
    // A window's position is that of its frame.
    const QPoint place = popupplace::keptInside(window_->pos(), size.grownBy(applied_), area_);
    if (place != window_->pos())
        window_->move(place);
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
