#include "Shell/Windows/WindowFrameMemory.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Windows/WindowFrameFit.h"
#include "Shell/Windows/WindowFramePlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// Every live frame memory, to find the other open windows of one kind.
std::vector<WindowFrameMemory*>& liveMemories()
{
    static std::vector<WindowFrameMemory*> memories;
    return memories;
}

} // namespace

WindowFrameMemory::WindowFrameMemory(QWidget* window, const QString& key, DefaultsStore& defaults)
    : WindowFrameMemory(window, FullKey{QStringLiteral("Quorvalen.window.") + key}, defaults)
{
}

WindowFrameMemory::WindowFrameMemory(QWidget* window, FullKey key, DefaultsStore& defaults)
    : QObject(window), window_(window), defaultsKey_(std::move(key.key)), defaults_(defaults)
{
    liveMemories().push_back(this);
    if (!window_)
        return;
    restore();
    QTimer::singleShot(0, this, &WindowFrameMemory::restore);
    window_->installEventFilter(this);
}

WindowFrameMemory::~WindowFrameMemory()
{
    std::erase(liveMemories(), this);
}

void WindowFrameMemory::restore()
{
    if (!window_)
        return;
    const auto text = defaults_.text(defaultsKey_.toStdString());
    const auto stored = text ? parseFrameText(QString::fromStdString(*text)) : std::nullopt;
    if (!stored)
        return;
    std::vector<QRect> sameKind;
    for (const WindowFrameMemory* other : liveMemories()) {
        if (other != this && other->defaultsKey_ == defaultsKey_ && other->window_
            && other->window_ != window_ && other->window_->isVisible())
            sameKind.push_back(other->window_->geometry());
    }
    QScreen* screen = window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    const auto available =
        screen != nullptr ? std::optional<QRect>(screen->availableGeometry()) : std::nullopt;
    if (const auto placed = placeRestoredFrame(*stored, sameKind, available)) {
        restoring_ = true;
        window_->setGeometry(*placed);
        // A window larger than this screen's free area, its borders included (a frame left on
        // a larger screen, or a minimum size beyond it), is made to fit the area; one that fits
        // stays where the placement put it, partly past an edge if it was left so.
        const QSize size = window_->frameGeometry().size();
        if (available && (size.width() > available->width() || size.height() > available->height()))
            WindowFrameFit::keepInside(*window_, *available);
        restoring_ = false;
    }
}

void WindowFrameMemory::save()
{
    // A maximised or full-screen frame is the screen's, not the window's: the
    // frame the window had before is kept for the next launch.
    if (window_ && !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        defaults_.setText(defaultsKey_.toStdString(), frameText(window_->geometry()).toStdString());
}

bool WindowFrameMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && !restoring_
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && window_->isVisible())
        save();
    return false;
}

} // namespace qv
