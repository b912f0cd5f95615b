#include "BackingScreen/FloatingSoundWindow.h"

#include "BackingSound/BackingSoundPanel.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Windows/PanelPlacement.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace qv {
namespace {

constexpr auto autosaveName = "Quorvalen.backing.sound.window";

} // namespace

FloatingSoundWindow::FloatingSoundWindow(BackingSession& session, DefaultsStore& defaults, std::string tuningID,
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

void FloatingSoundWindow::make()
{
    window_ = new FloatingToolPanel(
        {localized("backing.sound.title"), QString::fromLatin1(autosaveName), QSize(1000, 420), QSize(620, 260)},
        &defaults_, [this] { options_.setFloating(false); }, owner_);
    panel_ = new BackingSoundPanel(session_, SoundPanelPresentation::window, defaults_, tuningID_, window_);
    window_->layout()->setContentsMargins(16, 16, 16, 16);
    window_->layout()->addWidget(panel_);
    if (prepare_)
        prepare_(*panel_);
    panel_->rebuildNow();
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
    const QMargins decoration = window_->frameGeometry().size() == window_->size()
                                    ? QMargins()
                                    : QMargins(0, window_->geometry().top() - window_->frameGeometry().top(), 0, 0);
    const QSize room(area.width() - decoration.left() - decoration.right(),
                     area.height() - decoration.top() - decoration.bottom());
    window_->resize(window_->sizeHint().expandedTo(window_->minimumSize()).boundedTo(room));
    const QSize outer = window_->size().grownBy(decoration);
    const auto origin = PanelPlacement::origin(PanelPlacement::Placement::bottom, QRectF(frame->frameGeometry()),
                                               QSizeF(outer), QRectF(area));
    if (origin)
        window_->move(origin->toPoint());
}

} // namespace qv
