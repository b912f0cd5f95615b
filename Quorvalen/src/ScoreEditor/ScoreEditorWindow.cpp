#include "ScoreEditor/ScoreEditorWindow.h"

#include "Notation/DrumVisibilitySetting.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/EditorBar.h"
#include "ScoreEditor/EditorMenuActions.h"
#include "ScoreEditor/EditorSectionsLink.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/EditorTimelineStrip.h"
#include "ScoreEditor/EditorWindowParts.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/GridPanelHost.h"
#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScoreEditor/ScoreToolSettings.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScoreEditor/ToolPanelHost.h"
#include "ScoreEditor/ToolsHeader.h"
#include "ScorePickers/ScoreToolOwner.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Scores/NewScoreStringsSheet.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreTooLargeAlert.h"
#include "Scores/ScoreWindows.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/WindowFrameMemory.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// Around the docked neck: 14 points on its sides, 10 above and below.
constexpr QMargins dockedFretboardPadding(14, 10, 14, 10);

} // namespace

ScoreEditorWindow* ScoreEditorWindow::open(ScoreLibrary& library, const Uuid& id, Services services)
{
    auto make = [&](std::optional<Score> score, bool isNew) {
        auto editor = std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library, ScoreClipboard::shared(), services.player},
            std::move(score), isNew ? std::optional<Uuid>(id) : std::nullopt, std::set<Uuid>{}, isNew, true);
        return new ScoreEditorWindow(std::move(editor), std::move(services));
    };
    if (const Score* listed = library.score(id))
        return make(*listed, false);
    if (ScoreWindows::isPendingNewScore(id))
        return make(std::nullopt, true);
    return nullptr;
}

ScoreEditorWindow::ScoreEditorWindow(std::unique_ptr<ScoreEditorController> editor, Services services,
                                     QWidget* parent)
    : QWidget(parent), editor_(std::move(editor)), services_(std::move(services)),
      openedID_(editor_->score().id())
{
    setMinimumSize(720, 480);
    brandEditorWindow(*this);
    wiring_ = new EditorWindowWiring(*this, *editor_, services_.player, [this] { windowWillClose(); });
    buildLayout();
    if (services_.defaults != nullptr)
        new WindowFrameMemory(this, QStringLiteral("editor"), *services_.defaults);
    connect(editor_.get(), &ScoreEditorController::changed, this, &ScoreEditorWindow::refresh);
    connect(editor_.get(), &ScoreEditorController::libraryLost, this, &ScoreEditorWindow::scoreLeftLibrary);
    if (editor_->choosingStrings())
        chooseStringsLater();
    refresh();
}

ScoreEditorWindow::~ScoreEditorWindow()
{
    wiring_->windowWillClose();
    // The canvas and the other child widgets read the editor: they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void ScoreEditorWindow::buildLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* bar = new EditorBar(*editor_, services_.defaults, this);
    files_ = bar->fileGroup();
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(bar, 1);
    new EditorSectionsLink(*editor_, ScoreSectionsChannel::shared(), this);
    connect(files_, &ScoreFileGroup::lyricsRequested, this,
            [this] { EditorSheets::openLyrics(*editor_, this); });
    if (WindowManager* windows = services_.windows) {
        const auto openSections = [this, windows] { ScoreWindows::openSections(*windows, editor_->score()); };
        connect(files_, &ScoreFileGroup::sectionsRequested, this, openSections);
        // The bar's sections button shows from the first section on; until then this one
        // lets the song form begin.
        firstSections_ = new BrandButton(BrandButtonKind::secondary, localized("scores.sections.open"), this);
        firstSections_->setToolTip(localized("scores.sections.open.help"));
        connect(firstSections_, &QAbstractButton::clicked, this, openSections);
        barRow->addWidget(firstSections_, 0, Qt::AlignTop);
    }
    column->addLayout(barRow);
    menuActions_ =
        new EditorMenuActions(*this, *editor_, *wiring_, services_.windows, files_->exportButton());
    std::function<std::vector<ToolMenuItem>()> rubricItems;
    if (DefaultsStore* defaults = services_.defaults)
        rubricItems = [defaults] { return ScoreToolSettings::rubricItems(*defaults); };
    palettes_ = new ToolPanelHost(
        {ScoreToolSettings::Tool::palette, "scores.tools.palette", "scores.palette.menu.help",
         ScoreToolSettings::paletteAutosaveName, QSize(230, 640), QSize(230, 120), std::move(rubricItems)},
        EditorWindowParts::paletteColumn(*editor_, services_.defaults, this), services_.defaults, this);
    fretboards_ = new ToolPanelHost({ScoreToolSettings::Tool::fretboard,
                                     "scores.tools.fretboard",
                                     "scores.fretboard.menu.help",
                                     ScoreToolSettings::fretboardAutosaveName,
                                     QSize(1100, 240),
                                     QSize(640, 140),
                                     {}},
                                    fretboardBody(), services_.defaults, this);
    grid_ = new GridPanelHost(*editor_, services_.defaults, *this);
    lyricsLane_ = new StoredFlag(services_.defaults, ScoreToolSettings::showsLyricsLaneKey, true, this);
    drums_ = new StoredFlag(services_.defaults, drumsVisibleKey, true, this);
    std::function<void()> openSections;
    if (WindowManager* windows = services_.windows)
        openSections = [this, windows] { ScoreWindows::openSections(*windows, editor_->score()); };
    QWidget* backTrack = services_.backTrack ? services_.backTrack(*editor_, this) : nullptr;
    toolsHeader_ = new ToolsHeader(
        *editor_,
        {*palettes_, *fretboards_, *grid_, *lyricsLane_, *drums_, std::move(openSections), backTrack}, this);
    column->addWidget(toolsHeader_);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("editorNotice"));
    notice_->setWordWrap(true);
    notice_->setFont(BrandType::font(BrandType::caption()));
    notice_->hide();
    column->addWidget(notice_);

    auto* work = new QHBoxLayout;
    work->setSpacing(14);
    palettes_->dockedCard()->setFixedWidth(230);
    work->addWidget(palettes_->dockedCard());
    auto* scoreColumn = new QVBoxLayout;
    scoreColumn->setSpacing(12);
    canvas_ = new ScoreEditorCanvas(*editor_, this);
    canvas_->setDisplay(storedTranscriptionDisplay(services_.defaults));
    canvas_->setLyricsLaneShown(lyricsLane_->value());
    connect(lyricsLane_, &StoredFlag::changed, canvas_, &ScoreEditorCanvas::setLyricsLaneShown);
    // The layout reads the drum setting itself; a change only has to lay the lines out again.
    connect(drums_, &StoredFlag::changed, canvas_, &ScoreEditorCanvas::relayout);
    connect(bar, &EditorBar::displayChosen, canvas_, &ScoreEditorCanvas::setDisplay);
    if (services_.player != nullptr)
        connect(services_.player, &ScorePlayer::playingChanged, bar, &EditorBar::refresh);
    canvas_->setPlayheadClock(services_.clock);
    // Lines that cannot be laid out close the window once the user is told: unsaved changes
    // are asked about as at any close, and the library keeps the score as it was.
    connect(canvas_, &ScoreEditorCanvas::layoutFailed, this, [this] {
        if (toldTooLarge_)
            return;
        toldTooLarge_ = true;
        ScoreTooLargeAlert::show();
        QTimer::singleShot(0, this, &QWidget::close);
    });
    scoreColumn->addWidget(EditorWindowParts::canvasPanel(canvas_, this), 1);
    if (services_.clock == nullptr) {
        idleClock_ = new ScorePlayheadClock(this);
        services_.clock = idleClock_;
    }
    scoreColumn->addWidget(new EditorTimelineStrip(*editor_, *services_.clock, this));
    // The docked neck keeps its 178 points under the panel's header whatever the tuning: a
    // five- or six-string neck scrolls to its lowest strings, and the score keeps its room.
    constexpr int panelHeader = 34;
    constexpr int neckArea = 178;
    constexpr int cardOutline = 2; // one point above and below
    fretboards_->dockedCard()->setFixedHeight(neckArea + dockedFretboardPadding.top()
                                              + dockedFretboardPadding.bottom() + panelHeader + cardOutline);
    scoreColumn->addWidget(fretboards_->dockedCard());
    for (ToolPanelHost* host : {palettes_, fretboards_})
        host->place(false);
    work->addLayout(scoreColumn, 1);
    column->addLayout(work, 1);
    EditorWindowParts::playOnSpace(*this, *editor_);
    canvas_->setFocus(Qt::OtherFocusReason);
    connect(&ScoreToolOwner::shared(), &ScoreToolOwner::changed, this, &ScoreEditorWindow::placePanels);
}

QWidget* ScoreEditorWindow::fretboardBody()
{
    return EditorWindowParts::fretboard(*editor_, this, dockedFretboardPadding);
}

void ScoreEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    wiring_->windowShown();
    ScoreToolOwner::shared().claim(wiring_->key());
    // Shown once the window is up, so that the panel stands beside it, not behind.
    QTimer::singleShot(0, this, &ScoreEditorWindow::placePanels);
    refresh();
    canvas_->setFocus(Qt::OtherFocusReason);
}

void ScoreEditorWindow::placePanels()
{
    // Only the editor brought to the front last shows its floating panels.
    const bool shown = isVisible() && !wiring_->isClosing() && ScoreToolOwner::shared().owns(wiring_->key());
    for (ToolPanelHost* host : {palettes_, fretboards_})
        host->place(shown);
    grid_->place(shown);
}

void ScoreEditorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ScoreToolOwner::shared().claim(wiring_->key());
}

void ScoreEditorWindow::refresh()
{
    const Score& score = editor_->score();
    setWindowTitle(localizedFormat("scores.window.edit", {score.title}));
    // The score counts as being edited from the moment its window shows, a new one too,
    // so that opening a file never replaces it; saving it under a new id moves the count.
    if (isVisible() && !wiring_->isClosing() && countedID_ != score.id()) {
        if (countedID_)
            OpenScoreIDs::shared().erase(*countedID_);
        OpenScoreIDs::shared().insert(score.id());
        countedID_ = score.id();
    }
    QString notice;
    if (editor_->hasLeftLibrary())
        notice = localized("scores.editor.leftLibrary");
    notice_->setText(notice);
    notice_->setVisible(!notice.isEmpty());
    if (firstSections_ != nullptr)
        firstSections_->setVisible(score.sections.sections().empty());
    menuActions_->publish();
}

void ScoreEditorWindow::chooseStringsLater()
{
    auto* sheet =
        new NewScoreStringsSheet([this](const Tuning& tuning) { editor_->chooseStrings(tuning); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    QTimer::singleShot(0, sheet, &QDialog::open);
}

void ScoreEditorWindow::scoreLeftLibrary()
{
    // The deletion warned that this window's changes would be lost: a score that was
    // saved under an id of the library's has nothing left to edit. A score begun here, on
    // a reserved id, keeps its window and its edits, and Save writes it back.
    if (!ScoreWindows::isPendingNewScore(openedID_))
        wiring_->dismiss();
}

void ScoreEditorWindow::windowWillClose()
{
    for (ToolPanelHost* host : {palettes_, fretboards_})
        host->floatingPanel()->hide();
    grid_->panel()->hide();
    if (countedID_)
        OpenScoreIDs::shared().erase(*countedID_);
    countedID_.reset();
}

} // namespace qv
