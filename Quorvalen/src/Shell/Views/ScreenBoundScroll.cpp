/*
 * Wraps the content in a scroll area whose size hint is the content's own, cut to what the screen
 * leaves after the window's frame and its other contents. A layout request from the content renews
 * the hint, has the holder's layout act on it and then keeps the window inside the screen; showing
 * the area repeats that last step.
 */
#include "Shell/Views/ScreenBoundScroll.h"

#include "Shell/Windows/WindowFrameFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace qv {

namespace {

// The title bar and borders the window system adds, until the window tells its own.
constexpr QMargins assumedFrame{8, 40, 8, 8};

} // namespace

ScreenBoundScroll::ScreenBoundScroll(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // `setWidget` turns the content's background filling on, so this must come after it.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
}

bool ScreenBoundScroll::eventFilter(QObject* watched, QEvent* event)
{
    // A section that opens or closes changes the size the content asks for.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // This only marks the holder's layout as outdated. Activating it at once applies the new
        // hint before `keepWindowInside` looks at the window.
        updateGeometry();
        if (QWidget* holder = parentWidget(); holder != nullptr && holder->layout() != nullptr)
            holder->layout()->activate();
        keepWindowInside();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScreenBoundScroll::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    keepWindowInside();
}

void ScreenBoundScroll::keepWindowInside()
{
    QWidget* top = window();
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (top->isVisible() && shownOn != nullptr)
        WindowFrameFit::keepInside(*top, shownOn->availableGeometry());
}

QSize ScreenBoundScroll::sizeHint() const
{
    const QSize wanted = widget() != nullptr ? widget()->sizeHint() : QSize();
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shownOn == nullptr || !wanted.isValid())
        return wanted;
    const QWidget* top = window();
    QMargins frame = assumedFrame;
    // While both rectangles are equal no frame is known, and the assumed margins stay in use.
    if (top->isVisible() && top->frameGeometry() != top->geometry()) {
        const QRect outer = top->frameGeometry();
        const QRect inner = top->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // What the window holds besides this area.
    const QSize around = top->isVisible() ? top->size() - size() : QSize(0, 0);
    // With 1000 points of height, a frame of 40 and 8 and 100 taken by other contents, 852 remain.
    // A negative difference counts as zero, so it cannot enlarge the room.
    const QSize free = shownOn->availableGeometry().marginsRemoved(frame).size() - around.expandedTo({0, 0});
    QSize bounded = wanted.boundedTo(free);
    // A scrolled side gives up room to the other side's scroll bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Content of 300 by 1200 in a free 500 by 852 with a bar of 16 becomes 316 by 852, so the
    // vertical bar does not cover the content's width.
    if (bounded.height() < wanted.height())
        bounded.setWidth(std::min(free.width(), wanted.width() + bar));
    // Likewise 600 by 200 becomes 500 by 216. Both sides stay within the free size.
    if (bounded.width() < wanted.width())
        bounded.setHeight(std::min(free.height(), bounded.height() + bar));
    return bounded;
}

QSize ScreenBoundScroll::minimumSizeHint() const
{
    // Using the hint as the minimum keeps a layout from squeezing the area while the screen still
    // has room for the content.
    return sizeHint();
}

} // namespace qv
