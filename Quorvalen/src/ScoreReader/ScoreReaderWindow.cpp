#include "ScoreReader/ScoreReaderWindow.h"

#include "Notation/DrumVisibilitySetting.h"
#include "Notation/EngravingInk.h"
#include "Notation/ScoreFacts.h"
#include "Notation/ScorePlayheadClock.h"
#include "Notation/ScoreView.h"
#include "Notation/StoredDisplay.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScorePlayer/ScorePlaybackBar.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScoreReader/ReaderControlRow.h"
#include "ScoreReader/ReaderLineBands.h"
#include "ScoreReader/ReaderPageAccessible.h"
#include "ScoreReader/ReaderSpoken.h"
#include "ScoreSections/SongStrip.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreTooLargeAlert.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Views/AppearancePalette.h"
#include "Shell/Views/ColumnScroll.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenBackdrop.h"
#include "Shell/Views/TokenLabel.h"
#include "Shell/Windows/WindowFrameMemory.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

ScoreReaderWindow::ScoreReaderWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                                     QWidget* parent)
    : ScoreReaderWindow(library, id, std::move(notationView), Playback{}, nullptr, parent)
{
}

ScoreReaderWindow::ScoreReaderWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                                     Playback playback, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), library_(library), id_(id), notationView_(std::move(notationView)),
      playback_(playback), player_(playback.player), defaults_(defaults)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(minimumContent);
    setFocusPolicy(Qt::StrongFocus);
    // The page lies on the editor's own backdrop, as in the editor.
    keepTokenBackdrop(*this, BrandColor::editor());
    brandEditorWindow(*this);
    // The notation and the drum part are one choice for every window that shows scores: a
    // change made in any of them shows here.
    storedDisplay_ = new StoredDisplay(defaults_, TranscriptionDisplay::both, this);
    display_ = storedDisplay_->value();
    connect(storedDisplay_, &StoredDisplay::changed, this, &ScoreReaderWindow::showDisplay);
    if (defaults_ != nullptr) {
        new WindowFrameMemory(this, QStringLiteral("reader"), *defaults_);
        connect(defaults_, &DefaultsStore::changed, this, [this](const QString& key) {
            if (key.toStdString() == drumsVisibleKey)
                relayoutDrums();
        });
    }

    // The whole column scrolls, the control row with the page, on the window's backdrop.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget;
    scroll_ = new ColumnScroll(column, this);
    scroll_->setObjectName(QStringLiteral("readerScroll"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    // Set after the scroll view, which paints the backdrop of what it is given.
    column->setAutoFillBackground(false);
    keepAppearancePalette(*scroll_->verticalScrollBar());
    window->addWidget(scroll_);
    content_ = new QVBoxLayout(column);
    content_->setContentsMargins(24, 24, 24, 24);
    content_->setSpacing(20);
    controls_ = new ReaderControlRow(this);
    controls_->editButton()->hide();
    content_->addWidget(controls_);
    blank_ = new TokenLabel(localized("partitions.blank"), BrandType::font(BrandType::body()),
                            BrandColor::textSecondary(), this);
    blank_->setObjectName(QStringLiteral("readerBlank"));
    blank_->setContentsMargins(0, 24, 0, 24);
    blank_->hide();
    content_->addWidget(blank_);
    // The page: the notation's plate, the song strip and the timeline, closer together
    // than the window's rows.
    page_ = new QVBoxLayout;
    page_->setSpacing(12);
    content_->addLayout(page_, 1);
    songStrip_ = new SongStrip(this);
    reportQuickHelpHover(songStrip_, "guide.partitions.play.song");
    songStrip_->hide();
    page_->addStretch(1);
    page_->addWidget(songStrip_);
    if (playback_.player != nullptr && playback_.clock != nullptr) {
        playbackBar_ = new ScorePlaybackBar(
            *playback_.player, *playback_.clock, [this] { return score(); }, this);
        playbackBar_->hideOwnControls();
        page_->addWidget(playbackBar_);
        connect(controls_, &ReaderControlRow::playPressed, playbackBar_, &ScorePlaybackBar::togglePlayback);
        connect(controls_, &ReaderControlRow::rewindPressed, playbackBar_, &ScorePlaybackBar::rewind);
        connect(controls_, &ReaderControlRow::loopPressed, playbackBar_, &ScorePlaybackBar::toggleLooping);
        connect(playbackBar_, &ScorePlaybackBar::transportChanged, this, &ScoreReaderWindow::refreshControls);
        connect(songStrip_, &SongStrip::selected, playbackBar_, &ScorePlaybackBar::selectRegion);
        connect(playback_.clock, &ScorePlayheadClock::positionChanged, this, &ScoreReaderWindow::followClock);
        connect(playback_.clock, &ScorePlayheadClock::playingChanged, this, &ScoreReaderWindow::followClock);
    }
    auto* close = new QShortcut(QKeySequence::Close, this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(controls_, &ReaderControlRow::displayChosen, this, &ScoreReaderWindow::chooseDisplay);
    connect(controls_, &ReaderControlRow::drumsToggled, this, &ScoreReaderWindow::showDrums);
    connect(controls_, &ReaderControlRow::editPressed, this, [this] {
        if (const Score* shown = score(); shown != nullptr && edit_)
            edit_(*shown);
    });
    connect(&library_, &ScoreLibrary::changed, this, &ScoreReaderWindow::refresh);
    refresh();
}

ScoreReaderWindow::~ScoreReaderWindow()
{
    if (player_ != nullptr)
        player_->stopIfPlaying(id_);
    FocusedValuesRegistry::shared().withdraw(this);
}

const Score* ScoreReaderWindow::score() const
{
    return library_.score(id_);
}

BrandButton* ScoreReaderWindow::editButton() const
{
    return controls_->editButton();
}

void ScoreReaderWindow::setEditAction(std::function<void(const Score&)> edit)
{
    edit_ = std::move(edit);
    controls_->editButton()->setVisible(static_cast<bool>(edit_));
}

void ScoreReaderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The reader, not the first of its buttons, has the keyboard when it opens.
    if (!shownOnce_) {
        shownOnce_ = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void ScoreReaderWindow::mousePressEvent(QMouseEvent* event)
{
    // A click on an empty part of the window ends any text editing and gives the keyboard
    // back to the reader, so that the space key plays and stops again.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void ScoreReaderWindow::keyPressEvent(QKeyEvent* event)
{
    // The space key reaches the reader when nothing that has the keyboard took it: not a text
    // field being edited, not a control reached by Tab, which it presses. On a score without
    // notes it goes on to the rest of the window.
    const Score* shown = score();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && playbackBar_ != nullptr
        && shown != nullptr && !shown->isEmpty()) {
        playbackBar_->togglePlayback();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ScoreReaderWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The spoken page covers the lines exactly.
    if (watched == notation_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && spokenPage_ != nullptr)
        spokenPage_->setGeometry(notation_->geometry());
    return QWidget::eventFilter(watched, event);
}

void ScoreReaderWindow::seekWritten(double written)
{
    const Score* shown = score();
    if (shown == nullptr || playbackBar_ == nullptr)
        return;
    // A time the song form never plays changes nothing.
    if (const auto played =
            ScorePlayedOrder(*shown).firstPlayedTime(ReaderSpoken::snapToNotes(*shown, written)))
        playbackBar_->seek(*played);
}

std::optional<double> ScoreReaderWindow::writtenPlayhead() const
{
    const Score* shown = score();
    if (shown == nullptr || playbackBar_ == nullptr)
        return std::nullopt;
    std::optional<double> played;
    if (player_ != nullptr && player_->isPlaying())
        played = player_->position();
    else if (playbackBar_->playback().showsPlayhead)
        played = playbackBar_->playback().playhead;
    if (!played)
        return std::nullopt;
    return ScorePlayedOrder(*shown).writtenTime(*played);
}

void ScoreReaderWindow::refresh()
{
    const Score* score = this->score();
    if (score == nullptr) {
        // A score not read yet may still come.
        if (!library_.isReading())
            closeGone();
        return;
    }
    setWindowTitle(localizedFormat("scores.window.read", {score->title}));
    if (defaults_ != nullptr && exportButton_ == nullptr) {
        // The export runs with no face in the row: the File menu's Export opens its sheet.
        exportButton_ = new ScoreExportButton(*score, *defaults_, this);
        exportButton_->hide();
    } else if (exportButton_ != nullptr) {
        exportButton_->setScore(*score);
    }
    publishActions(*score);
    refreshControls();
    const std::int64_t modified = score->modified.time_since_epoch().count();
    if (shownModified_ == modified)
        return;
    shownModified_ = modified;
    showNotation(*score);
    // A score without notes reads as a single line: no page, no song strip, no timeline.
    const bool blank = score->isEmpty();
    blank_->setVisible(blank);
    if (panel_ != nullptr)
        panel_->setVisible(!blank);
    if (playbackBar_ != nullptr)
        playbackBar_->setVisible(!blank);
    const bool hasForm = !blank && (!score->sections.sections().empty() || score->marks.hasNavigation());
    songStrip_->setVisible(hasForm);
    if (hasForm)
        songStrip_->setPlayed(ScorePlayedOrder(*score).passageSegments());
    if (playbackBar_ != nullptr)
        playbackBar_->scoreChanged();
}

void ScoreReaderWindow::setDocuments(ReaderDocuments documents)
{
    documents_ = std::move(documents);
    if (const Score* shown = score())
        publishActions(*shown);
}

void ScoreReaderWindow::publishActions(const Score& score)
{
    if (closing_)
        return;
    FocusedValues values;
    if (documents_.newScore)
        values.newDocumentAction = NewDocumentAction{localized("scores.new"), documents_.newScore};
    values.scoreFileActions = ScoreFileActions{};
    if (documents_.openWithPanel)
        values.scoreFileActions->open = documents_.openWithPanel;
    if (documents_.importScore && documents_.openReader)
        values.scoreFileActions->importScore = [this] { importScore(); };
    // The File menu's Export opens the row's sheet, for a score with notes only.
    if (exportButton_ != nullptr && !score.isEmpty())
        values.scoreFileActions->exportScore = [this] { exportButton_->click(); };
    FocusedValuesRegistry::shared().publish(this, std::move(values));
}

void ScoreReaderWindow::importScore()
{
    if (!documents_.importScore || !documents_.openReader)
        return;
    const ScoreImport::Outcome outcome = documents_.importScore();
    if (const auto* imported = std::get_if<ScoreImport::Imported>(&outcome)) {
        documents_.openReader(imported->score);
        if (!imported->warning.isEmpty())
            alert(localized("scores.import.warning.title"), imported->warning);
    } else if (const auto* refused = std::get_if<ScoreImport::Refused>(&outcome)) {
        importRefusal_ = refused->message;
        QMessageBox* box = alert(localized("scores.import.title"), refused->message);
        importAlert_ = box;
        // However the alert goes, the refusal goes with it.
        connect(box, &QMessageBox::finished, this, [this, box] {
            if (importAlert_ == box) {
                importAlert_ = nullptr;
                importRefusal_.reset();
            }
        });
    }
}

QMessageBox* ScoreReaderWindow::alert(const QString& title, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(localized("common.ok"), QMessageBox::RejectRole);
    box->open();
    return box;
}

void ScoreReaderWindow::showNotation(const Score& score)
{
    if (auto* view = qobject_cast<ScoreView*>(notation_)) {
        // A new version of the same score keeps the page, its width and its scroll position.
        view->setScore(score);
        return;
    }
    delete panel_;
    notation_ = nullptr;
    panel_ = nullptr;
    QWidget* notation = notationView_ ? notationView_(score, this) : nullptr;
    if (notation == nullptr)
        return;
    notation_ = notation;
    // The page lies on a recessed plate of paper, as in the editor; its padding is the
    // page's margin.
    panel_ = new InsetPanel(notation_, 8, 16, 3, EngravingInk::screen().paper, this);
    if (auto* scroll = qobject_cast<QScrollArea*>(notation_)) {
        keepAppearancePalette(*scroll->verticalScrollBar());
        keepAppearancePalette(*scroll->horizontalScrollBar());
    }
    page_->insertWidget(0, panel_, 1);
    // The plate takes the room the empty page leaves to its spacer.
    page_->setStretch(1, 0);
    if (auto* view = qobject_cast<ScoreView*>(notation_)) {
        // The page scrolls with the window's column rather than on its own.
        view->setGrowsWithPage(true);
        // A page that cannot be laid out closes its window once the user is told; the
        // score stays in the library as it was.
        connect(view, &ScoreView::layoutFailed, this, [this] {
            ScoreTooLargeAlert::show();
            close();
        });
        view->setDecor(std::make_unique<ReaderLineBands>());
        view->setDisplay(display_);
        if (playbackBar_ != nullptr) {
            view->setPlayheadClock(playback_.clock, [this] { return playbackBar_->isPlayingThisScore(); });
            connect(view, &ScoreView::lineClicked, this, &ScoreReaderWindow::seekWritten);
        }
    }
    if (playbackBar_ != nullptr) {
        ReaderPageAccessible::Hooks hooks;
        hooks.score = [this] { return this->score(); };
        hooks.writtenPlayhead = [this] { return writtenPlayhead(); };
        hooks.seek = [this](double written) { seekWritten(written); };
        hooks.isPlaying = [this] { return player_ != nullptr && player_->isPlaying(); };
        hooks.togglePlayback = [this] { playbackBar_->togglePlayback(); };
        // Beside the lines on their plate rather than inside their scroll area, whose own
        // element tells assistive technology of its viewport and scroll bars only.
        spokenPage_ = new ReaderPageAccessible(std::move(hooks), panel_);
        spokenPage_->setGeometry(notation_->geometry());
        spokenPage_->raise();
        spokenPage_->show();
        notation_->installEventFilter(this);
    }
}

void ScoreReaderWindow::followClock()
{
    const bool here =
        playbackBar_ != nullptr && playbackBar_->isPlayingThisScore() && playback_.clock->isPlaying();
    songStrip_->setPosition(here ? std::optional<double>(playback_.clock->position()) : std::nullopt);
}

void ScoreReaderWindow::refreshControls()
{
    const Score* score = this->score();
    if (score == nullptr)
        return;
    ReaderControlRow::State state;
    state.playing = player_ != nullptr && player_->isPlaying();
    state.hasNotes = !score->isEmpty() && playbackBar_ != nullptr;
    if (playbackBar_ != nullptr) {
        state.looping = playbackBar_->playback().looping;
        state.hasRegion = playbackBar_->playback().region.has_value();
    }
    state.hasDrums = !score->drums.empty();
    state.showsDrums = defaults_ == nullptr || defaults_->boolean(drumsVisibleKey).value_or(true);
    state.display = display_;
    state.title = QString::fromStdString(score->title);
    state.facts = ScoreFacts::text(*score);
    state.chords = static_cast<int>(score->grid.entries().size());
    controls_->show(state);
    // While stopped, the page shows the playhead as a still cursor.
    if (auto* view = qobject_cast<ScoreView*>(notation_))
        view->setStillPlayhead(state.playing ? std::nullopt : writtenPlayhead());
}

void ScoreReaderWindow::chooseDisplay(TranscriptionDisplay display)
{
    showDisplay(display);
    storedDisplay_->setValue(display);
}

void ScoreReaderWindow::showDisplay(TranscriptionDisplay display)
{
    if (display == display_)
        return;
    display_ = display;
    if (auto* view = qobject_cast<ScoreView*>(notation_))
        view->setDisplay(display);
    refreshControls();
}

void ScoreReaderWindow::showDrums(bool shown)
{
    // The store tells every window, this one included; without one only this page follows.
    if (defaults_ != nullptr)
        defaults_->setBoolean(drumsVisibleKey, shown);
    else
        relayoutDrums();
}

void ScoreReaderWindow::relayoutDrums()
{
    // The layout reads the drum setting itself: the page only has to lay its lines out again.
    if (const Score* score = this->score(); score != nullptr) {
        if (auto* view = qobject_cast<ScoreView*>(notation_))
            view->setScore(*score);
    }
    refreshControls();
}

void ScoreReaderWindow::closeGone()
{
    if (closing_)
        return;
    closing_ = true;
    // A score that has left the library takes its reader with it, without a word: whoever
    // removed it knows.
    QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace qv
