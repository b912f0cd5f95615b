#include "BackingScreen/FloatingSoundWindow.h"

#include "BackingSound/BackingSoundPanel.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace qv {
namespace {

constexpr auto autosaveName = "Quorvalen.backing.sound.window";

} // namespace

FloatingSoundWindow::FloatingSoundWindow(BackingSession& session, DefaultsStore& defaults,
                                         std::string tuningID,
                                         std::function<void(BackingSoundPanel&)> prepare, QWidget* owner)
    : QObject(owner), session_(session), defaults_(defaults), tuningID_(std::move(tuningID)),
      prepare_(std::move(prepare)), owner_(owner), options_(SoundPanelOptions::of(defaults))
{
    connect(&options_, &SoundPanelOptions::changed, this, &FloatingSoundWindow::place);
}

void FloatingSoundWindow::setPlayerShown(bool shown)
{
    playerShown_ = shown;
    place();
}

void FloatingSoundWindow::setTuningID(const std::string& tuningID)
{
    tuningID_ = tuningID;
    if (panel_ != nullptr)
        panel_->setTuningID(tuningID);
}

void FloatingSoundWindow::make()
{
    window_ = new FloatingToolPanel(
        {localized("backing.sound.title"), QString::fromLatin1(autosaveName), QSize(1000, 420),
         QSize(620, 260)},
        &defaults_, [this] { options_.setFloating(false); }, owner_);
    panel_ = new BackingSoundPanel(session_, SoundPanelPresentation::window, defaults_, tuningID_, window_);
    window_->layout()->setContentsMargins(16, 16, 16, 16);
    window_->layout()->addWidget(panel_);
    if (prepare_)
        prepare_(*panel_);
    panel_->rebuildNow();
    window_->installEventFilter(this);
}

void FloatingSoundWindow::place()
{
    const bool shows = playerShown_ && options_.floating();
    if (shows && window_ == nullptr)
        make();
    if (window_ == nullptr || shows == window_->isVisible())
        return;
    if (shows && !defaults_.text(autosaveName))
        placeUnderOwner();
    window_->setVisible(shows);
    if (shows) {
        // Once shown, the window system's decoration is known and the remembered frame has
        // been put back; either may leave part of the frame off the screen.
        keepOnScreen();
        QTimer::singleShot(0, this, &FloatingSoundWindow::keepOnScreen);
    }
}

bool FloatingSoundWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Content that grows once shown must not push the frame past the screen's edges.
    if (watched == window_ && event->type() == QEvent::Resize && window_->isVisible())
        keepOnScreen();
    // The layout has taken the content's new size once the request is handled.
    if (watched == window_ && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, &FloatingSoundWindow::growToContent);
    return false;
}

void FloatingSoundWindow::growToContent()
{
    if (window_ == nullptr || !window_->isVisible())
        return;
    // Taller to hold what the content needs at the width it has; never wider than the user
    // left it, since the panel's arrangements fold to fit a narrower width.
    const QSize wanted(std::max(window_->width(), window_->minimumSizeHint().width()),
                       std::max(window_->height(), window_->sizeHint().height()));
    if (wanted != window_->size())
        window_->resize(wanted);
}

void FloatingSoundWindow::keepOnScreen()
{
    if (window_ == nullptr || !window_->isVisible())
        return;
    const QScreen* screen =
        window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QRect content = window_->geometry();
    const QMargins decoration(content.left() - frame.left(), content.top() - frame.top(),
                              frame.right() - content.right(), frame.bottom() - content.bottom());
    const QSize room = area.size().shrunkBy(decoration);
    if (window_->width() > room.width() || window_->height() > room.height())
        window_->resize(window_->size().boundedTo(room));
    QRect placed = window_->frameGeometry();
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    if (placed.topLeft() != window_->frameGeometry().topLeft())
        window_->move(placed.topLeft());
}

void FloatingSoundWindow::placeUnderOwner()
{
    // Never placed before: as large as its content asks within the screen, centred over the
    // lower edge of the main window and never past the screen's edges.
    const QWidget* frame = owner_->window();
    const QScreen* screen = frame->screen() != nullptr ? frame->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins decoration =
        window_->frameGeometry().size() == window_->size()
            ? QMargins()
            : QMargins(0, window_->geometry().top() - window_->frameGeometry().top(), 0, 0);
    const QSize room(area.width() - decoration.left() - decoration.right(),
                     area.height() - decoration.top() - decoration.bottom());
    window_->resize(window_->sizeHint().expandedTo(window_->minimumSize()).boundedTo(room));
    const QSize outer = window_->size().grownBy(decoration);
    const auto origin = PanelPlacement::origin(PanelPlacement::Placement::bottom,
                                               QRectF(frame->frameGeometry()), QSizeF(outer), QRectF(area));
    if (origin)
        window_->move(origin->toPoint());
}

} // namespace qv
