#include "BackingScreen/FloatingSoundWindow.h"

#include "BackingSound/BackingSoundPanel.h"
#include "ScoreEditor/FloatingToolPanel.h"
#include "ScorePickers/PanelPlacement.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

namespace qv {
namespace {

constexpr auto autosaveName = "Quorvalen.backing.sound.window";

} // namespace

FloatingSoundWindow::FloatingSoundWindow(BackingSession& session, DefaultsStore& defaults,
                                         const std::string& tuningID, QWidget* owner)
    : QObject(owner), defaults_(defaults), owner_(owner)
{
    window_ = new FloatingToolPanel(
        {localized("backing.sound.title"), QString::fromLatin1(autosaveName), QSize(1000, 420),
         QSize(620, 260)},
        &defaults, [this] { panel_->options().setFloating(false); }, owner);
    panel_ = new BackingSoundPanel(session, SoundPanelPresentation::window, defaults, tuningID, window_);
    window_->layout()->setContentsMargins(16, 16, 16, 16);
    window_->layout()->addWidget(panel_);
    connect(&panel_->options(), &SoundPanelOptions::changed, this, &FloatingSoundWindow::place);
    place();
}

void FloatingSoundWindow::setPlayerShown(bool shown)
{
    playerShown_ = shown;
    place();
}

void FloatingSoundWindow::place()
{
    const bool shows = playerShown_ && panel_->options().floating();
    if (shows == window_->isVisible())
        return;
    if (shows && !defaults_.text(autosaveName))
        placeUnderOwner();
    window_->setVisible(shows);
}

void FloatingSoundWindow::placeUnderOwner()
{
    // Never placed before: centred over the lower edge of the main window.
    const QWidget* frame = owner_->window();
    const QScreen* screen = frame->screen() != nullptr ? frame->screen() : QGuiApplication::primaryScreen();
    const auto origin = PanelPlacement::origin(
        PanelPlacement::Placement::bottom, QRectF(frame->frameGeometry()),
        QSizeF(window_->frameGeometry().size()),
        screen != nullptr ? std::optional(QRectF(screen->availableGeometry())) : std::nullopt);
    if (origin)
        window_->move(origin->toPoint());
}

} // namespace qv
