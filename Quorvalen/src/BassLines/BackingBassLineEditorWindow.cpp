#include "BassLines/BackingBassLineEditorWindow.h"

#include "Backing/BackingSession.h"
#include "BassLines/BassLineStore.h"
#include "Notation/EngravingInk.h"
#include "ScoreEditor/EditorBar.h"
#include "ScoreEditor/EmbeddedEditorBar.h"
#include "ScoreEditor/FretboardAccessory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "ScorePanels/EditorSheets.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScorePlayer/ScorePlayheadClock.h"
#include "ScoreSections/EditorSectionsLink.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Guards/WindowCloseGuard.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/WindowCloseWatcher.h"
#include "Shell/Windows/WindowManager.h"

#include "QuorvalenDesign/InsetPanel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

BackingBassLineEditorWindow* BackingBassLineEditorWindow::open(BackingBassLineStore& store,
                                                               const BackingSession& session, const Uuid& id,
                                                               Services services)
{
    std::optional<Score> score = store.editableScore(id);
    if (!score)
        score = BackingBassLineStore::newLine(session, id, "standard");
    auto editor = std::make_unique<ScoreEditorView>(
        ScoreEditorView::Services{store.library(), ScoreClipboard::shared(), services.player},
        std::move(score), std::nullopt, std::set<Uuid>{}, false, false);
    return new BackingBassLineEditorWindow(std::move(editor), services);
}

BackingBassLineEditorWindow::BackingBassLineEditorWindow(std::unique_ptr<ScoreEditorView> editor,
                                                         Services services, QWidget* parent)
    : QWidget(parent), editor_(std::move(editor)), services_(services)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(720, 720);
    buildLayout();
    closeController_ = new WindowCloseController(this);
    closeController_->shouldClose = [this] { return shouldClose(); };
    new WindowCloseGuard(this, closeController_);
    new WindowCloseWatcher(
        this, [this] { windowWillClose(); }, this);
    if (services_.player != nullptr) {
        connect(services_.player, &ScorePlayer::playingChanged, editor_.get(),
                &ScoreEditorView::rewindAfterPlayback);
        connect(services_.player, &ScorePlayer::playingChanged, bar_, &EmbeddedEditorBar::refresh);
        // The player may go before a window that is still open when the application quits.
        connect(services_.player, &QObject::destroyed, editor_.get(), &ScoreEditorView::detachPlayer);
    }
    connect(editor_.get(), &ScoreEditorView::changed, this, &BackingBassLineEditorWindow::refresh);
    refresh();
}

BackingBassLineEditorWindow::~BackingBassLineEditorWindow()
{
    windowWillClose();
    // The canvas and the bar read the editor: they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void BackingBassLineEditorWindow::buildLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    WindowManager* windows = services_.windows;
    bar_ = new EmbeddedEditorBar(
        *editor_, services_.defaults,
        [windows](const QString& group, const QUuid& value) {
            if (windows != nullptr)
                windows->openWindow(group, value);
        },
        this);
    new EditorSectionsLink(*editor_, ScoreSectionsChannel::shared(), this);
    connect(bar_, &EmbeddedEditorBar::lyricsRequested, this,
            [this] { EditorSheets::openLyrics(*editor_, this); });
    column->addWidget(bar_);

    canvas_ = new ScoreEditorCanvas(*editor_, this);
    canvas_->setDisplay(storedTranscriptionDisplay(services_.defaults));
    if (services_.clock == nullptr) {
        idleClock_ = new ScorePlayheadClock(this);
        services_.clock = idleClock_;
    }
    canvas_->setPlayheadClock(services_.clock);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(canvas_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusProxy(canvas_);
    column->addWidget(new InsetPanel(scroll, 8, 16, 3, EngravingInk::screen().paper, this), 1);
    column->addWidget(fretboardBody());
    canvas_->setFocus(Qt::OtherFocusReason);
}

QWidget* BackingBassLineEditorWindow::fretboardBody()
{
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FretboardAccessory(*editor_, body));
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* entry = new FretboardEntry(*editor_, scroll);
    entry->setContentsMargins(0, 10, 0, 10);
    scroll->setWidget(entry);
    scroll->setWidgetResizable(true);
    const auto strings = static_cast<double>(editor_->score().tuning().strings.size());
    scroll->setFixedHeight(
        static_cast<int>(FretboardEntry::captionHeight + FretboardEntry::stringSpacing * strings + 20));
    column->addWidget(scroll);
    return body;
}

void BackingBassLineEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!closing_)
        ScoreQuitGuard::shared().registerEditor(quitKey_, editor_->quitEntry());
    refresh();
    canvas_->setFocus(Qt::OtherFocusReason);
}

void BackingBassLineEditorWindow::refresh()
{
    setWindowTitle(localizedFormat("scores.window.edit", {editor_->score().title}));
    bar_->refresh();
    if (closing_)
        return;
    FocusedValues values;
    values.scoreEditingActions = editor_->editingActions();
    FocusedValuesRegistry::shared().publish(this, std::move(values));
}

bool BackingBassLineEditorWindow::shouldClose()
{
    if (!editor_->hasUnsavedChanges())
        return true;
    QMetaObject::invokeMethod(this, &BackingBassLineEditorWindow::askToClose, Qt::QueuedConnection);
    return false;
}

void BackingBassLineEditorWindow::askToClose()
{
    ScoreEditorWindow::answerClose(closeQuestion_(*this), *editor_, *closeController_);
}

void BackingBassLineEditorWindow::windowWillClose()
{
    if (closing_)
        return;
    closing_ = true;
    editor_->windowWillClose();
    ScoreQuitGuard::shared().unregisterEditor(quitKey_);
    FocusedValuesRegistry::shared().withdraw(this);
}

} // namespace qv
