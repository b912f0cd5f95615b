/*
 * Joins a player page and a notebook page under one header and keeps them in step with the
 * session. The session holds which page shows: showNotebook writes it, and showMode reads it back
 * to set the switch, the page, the header's place and the sound window. The inline sound panel and
 * the floating window's panel both get their callbacks from preparePanel, which runs again
 * whenever a bridge or an editor is set. Changes of the session or of the notebook's choice also
 * republish the menu values.
 */
#include "BackingScreen/BackingTab.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BridgeButtons.h"
#include "BackingScreen/BackingTrackScreen.h"
#include "BackingScreen/FloatingSoundWindow.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingSound/BackingSoundPanel.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"

#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {
BackingTab::BackingTab(BackingSession& session, BackingSongLibrary& library, DefaultsStore& defaults,
                       const AppState& appState, PaletteManager& palette,
                       std::unique_ptr<UnsavedSongQuestion> question, QWidget* parent)
    : QWidget(parent), session_(session), library_(library), appState_(appState),
      question_(std::move(question))
{
    setObjectName(QStringLiteral("BackingTab"));
    // Filled in before the controller is made, which is given a reference to it.
    if (!question_)
        question_ = std::make_unique<UnsavedSongDialog>(this);
    controller_ = std::make_unique<TrackScreenController>(session_, library, defaults, *question_);

    // Not in any layout: it is lowered beneath its siblings and resizeEvent keeps it at the tab's
    // full size.
    background_ = new BrandPage(this);
    background_->lower();
    markAsDecorative(*background_);
    mode_ = new BrandSegment(
        QString(),
        {{false, localized("backing.carnet.mode.player")}, {true, localized("backing.carnet.mode.carnet")}},
        session_.showsCarnet(), this);
    reportQuickHelpHover(mode_, "guide.backing.carnet.switch");
    notebook_ = new BackingCarnetView(library, defaults, nullptr, this);
    screen_ = new BackingTrackScreen(*controller_, appState, palette, this);
    sound_ = new BackingSoundPanel(session_, SoundPanelPresentation::inlined, defaults, appState.tuning().id,
                                   screen_);
    // The window may have no panel yet, so it gets the setup as a callback; a panel it prepares
    // later picks up the bridge and editor held by then.
    soundWindow_ = new FloatingSoundWindow(
        session_, defaults, appState.tuning().id, [this](BackingSoundPanel& panel) { preparePanel(panel); },
        this);
    preparePanel(*sound_);
    screen_->setSoundPanel(sound_);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(screen_);
    pages_->addWidget(notebook_);

    // Left out of every layout here; showMode at the end of the constructor puts it in its first
    // place.
    header_ = new QWidget(this);
    auto* header = new QHBoxLayout(header_);
    header->addWidget(new BrandTabTitle(localized("backing.title"), localized("backing.module"), header_));
    header->addItem(new QSpacerItem(16, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    header->addWidget(mode_, 0, Qt::AlignVCenter);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(pages_, 1);

    connect(mode_, &BrandSegment::selected, this,
            [this](const QVariant& option) { showNotebook(option.toBool()); });
    connect(&session_, &BackingSession::displayChanged, this, &BackingTab::showMode);
    // Opening an entry of the notebook plays it on the player, once unsaved changes of the
    // song there may go.
    notebook_->setSession(&session_);
    connect(notebook_, &BackingCarnetView::entryOpened, this, &BackingTab::openEntry);
    connect(notebook_, &BackingCarnetView::songRenamed, &session_, &BackingSession::adoptRenamedSong);
    connect(notebook_, &BackingCarnetView::selectedSongsChanged, this,
            [this](const std::vector<BackingSong>& songs) {
                // Kept as a copy, from which songsToExport answers while the notebook shows.
                carnetChosen_ = songs;
                publishMenuValues();
            });
    connect(notebook_, &BackingCarnetView::scoresImported, this, &BackingTab::openReaders);
    // The menu values hold the song's title, its unsaved state and whether something can be
    // deleted, so they are built anew on each of these. While the tab is hidden nothing is
    // published; showEvent catches up.
    for (const auto signal :
         {&BackingSession::songChanged, &BackingSession::documentChanged, &BackingSession::displayChanged})
        connect(&session_, signal, this, &BackingTab::publishMenuValues);
    // Queued: the save that failed finishes before the alert opens.
    connect(&library, &BackingSongLibrary::errorChanged, this, &BackingTab::showLibraryError,
            Qt::QueuedConnection);
    // New custom lines and the scores of songs are written for the tuning in use now.
    connect(&appState, &AppState::changed, this, [this] {
        sound_->setTuningID(appState_.tuning().id);
        soundWindow_->setTuningID(appState_.tuning().id);
    });
    // Last, because it touches the switch, both pages, the header and the sound window, which must
    // all exist.
    showMode();
}

BackingTab::~BackingTab()
{
    // The notebook, a child, hides and tells its (then empty) choice only after this tab's
    // members are gone.
    disconnect(notebook_, nullptr, this, nullptr);
    // The published actions capture this tab, so they must leave the registry before it is gone.
    FocusedValuesRegistry::shared().withdraw(this);
}

void BackingTab::showNotebook(bool shows)
{
    // Stored first, since both calls below read the mode back from the session.
    session_.setShowsCarnet(shows);
    showMode();
    publishMenuValues();
    if (!shows)
        screen_->setFocus();
}

void BackingTab::showMode()
{
    const bool notebook = session_.showsCarnet();
    mode_->setSelection(notebook);
    // The cast gives both branches one pointer type, which the conditional needs.
    pages_->setCurrentWidget(notebook ? static_cast<QWidget*>(notebook_) : screen_);
    placeHeader(notebook);
    // Visibility counts as well as the mode: with the player chosen but another tab in front, the
    // window stays away. showEvent runs this again when the tab returns.
    soundWindow_->setPlayerShown(!notebook && isVisible());
}

void BackingTab::placeHeader(bool notebook)
{
    // Above the notebook, whose list scrolls under it; on the player, the first part of the
    // page, scrolling away with the transport.
    if (notebook ? column_->indexOf(header_) >= 0 : screen_->isAncestorOf(header_))
        return;
    // Leaves the old layout before entering the new one. On the first call this is column_, which
    // does not hold the header yet, and the removal changes nothing.
    if (QLayout* current = header_->parentWidget() != nullptr ? header_->parentWidget()->layout() : nullptr)
        current->removeWidget(header_);
    // The notebook's header brings its own side margins of 24; on the player they are 0.
    if (notebook) {
        header_->layout()->setContentsMargins(24, 24, 24, 8);
        column_->insertWidget(0, header_);
        followLayoutOrder(*column_);
    } else {
        header_->layout()->setContentsMargins(0, 0, 0, 8);
        screen_->setHeader(header_);
    }
}

// Can run several times on one panel: from the constructor, then after each setter. It must
// therefore only set callbacks, never add to what is there.
void BackingTab::preparePanel(BackingSoundPanel& panel)
{
    // Asks the session at each call, so the panel follows playback; without a position the answer
    // is empty, not bar 0.
    panel.setPlayingBar([this]() -> std::optional<std::int64_t> {
        const auto position = session_.position();
        return position ? std::optional(position->played) : std::nullopt;
    });
    // Both pointers are required because makeToScoresButton dereferences both.
    if (bridge_.scores != nullptr && bridge_.bassLines != nullptr)
        panel.setToScoresButton([this] { return makeToScoresButton(); });
    if (openBassLine_)
        panel.setBassLineEditor(openBassLine_);
}

void BackingTab::openEntry(const carnet::Entry& entry)
{
    // If the entry is not opened, for instance because the user keeps unsaved changes, the
    // notebook stays in front.
    if (controller_->open(entry))
        showNotebook(false);
}

void BackingTab::setScoreBridge(ScoreBridge bridge)
{
    bridge_ = std::move(bridge);
    // The bridge is stored first, as preparePanel reads it from the member. The floating window's
    // panel can be null here.
    for (BackingSoundPanel* panel : {sound_, soundWindow_->panel()})
        if (panel != nullptr)
            preparePanel(*panel);
}

void BackingTab::setBassLineEditor(std::function<void(const Uuid&)> open)
{
    openBassLine_ = std::move(open);
    for (BackingSoundPanel* panel : {sound_, soundWindow_->panel()})
        if (panel != nullptr)
            preparePanel(*panel);
}

QWidget* BackingTab::makeToScoresButton()
{
    auto* button =
        new BackingToScoresButton(library_, *bridge_.scores, *bridge_.bassLines, bridge_.isOpenInEditor);
    button->setTuningID(appState_.tuning().id);
    // Hands over the saved song together with the song as it stands now, so the button sees edits
    // not saved yet. It runs once to fill the button, then on each change.
    const auto follow = [this, button] { button->setSong({session_.saved(), session_.makeSong()}); };
    follow();
    for (const auto signal : {&BackingSession::songChanged, &BackingSession::documentChanged})
        connect(&session_, signal, button, follow);
    connect(button, &BackingToScoresButton::linkRecorded, &session_, &BackingSession::linkSavedToScore);
    // The editor is looked up when a score is written, not when the button is made; calling an
    // empty std::function would throw.
    connect(button, &BackingToScoresButton::scoreWritten, this, [this](const Score& score) {
        if (bridge_.openInEditor)
            bridge_.openInEditor(score);
    });
    return button;
}

void BackingTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
}

} // namespace qv
