/*
 * Builds the score editor window for one bass line and ties its parts to a single
 * ScoreEditorController, which the window owns. Construction runs in a fixed order: the wiring,
 * then the layout, whose right column creates the canvas and the bar, then the menu actions that
 * need both the wiring and the bar. After that, each change of the editor runs refresh, which
 * brings title, bar, menu and minimum width up to date. On destruction the widgets that read the
 * editor are deleted before it.
 */
#include "BassLines/BackingBassLineEditorWindow.h"

#include "Backing/BackingSession.h"
#include "Backing/BassLineStore.h"
#include "Notation/DrumVisibilitySetting.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/CompactHeader.h"
#include "ScoreEditor/DisplayPicker.h"
#include "ScoreEditor/EditorMenuActions.h"
#include "ScoreEditor/EditorSectionsLink.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/EditorTimelineStrip.h"
#include "ScoreEditor/EditorWindowParts.h"
#include "ScoreEditor/EmbeddedEditorBar.h"
#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/WindowManager.h"

#include "QuorvalenDesign/BrandSurfaces.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

void BackingBassLineEditorWindow::showLine(WindowManager& windows, const Uuid& id)
{
    // Only asks the manager for a window of this group with the line's id as its value; the id
    // goes through its text form, as the manager takes a QUuid.
    windows.openWindow(windowGroup(), QUuid::fromString(QString::fromStdString(id.toString())));
}

BackingBassLineEditorWindow* BackingBassLineEditorWindow::open(BackingBassLineStore& store,
                                                               const BackingSession& session, const Uuid& id,
                                                               Services services)
{
    // The fallback makes the window open even for an id the store has no score for. The new line
    // lives only in the editor at this point: nothing here hands it to the store.
    std::optional<Score> score = store.editableScore(id);
    if (!score)
        score = BackingBassLineStore::newLine(session, id, "standard");
    auto editor = std::make_unique<ScoreEditorController>(
        ScoreEditorController::Services{store.library(), ScoreClipboard::shared(), services.player},
        std::move(score), std::nullopt, std::set<Uuid>{}, false, false);
    // Made without a parent, so the caller has to take charge of deleting it.
    return new BackingBassLineEditorWindow(std::move(editor), services);
}

BackingBassLineEditorWindow::BackingBassLineEditorWindow(std::unique_ptr<ScoreEditorController> editor,
                                                         Services services, QWidget* parent)
    : QWidget(parent), editor_(std::move(editor)), services_(services)
{
    setMinimumSize(smallestSide, smallestSide);
    brandEditorWindow(*this);
    // Must come before buildLayout, which passes the wiring on to the menu actions.
    wiring_ = new EditorWindowWiring(*this, *editor_, services_.player);
    buildLayout();
    // Connected after buildLayout, as bar_ is null until then.
    if (services_.player != nullptr)
        connect(services_.player, &ScorePlayer::playingChanged, bar_, &EmbeddedEditorBar::refresh);
    connect(editor_.get(), &ScoreEditorController::changed, this, &BackingBassLineEditorWindow::refresh);
    refresh();
}

BackingBassLineEditorWindow::~BackingBassLineEditorWindow()
{
    // Runs first, while the editor and the child widgets are still whole. C++ destroys the members
    // before the QWidget base deletes its children, so without the explicit deletion below the
    // children would outlive editor_.
    wiring_->windowWillClose();
    // The canvas and the bar read the editor: they go before it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void BackingBassLineEditorWindow::buildLayout()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // Created before the header, which takes it by reference, and before the right column, which
    // connects to it. The flag is given true as its starting value.
    drums_ = new StoredFlag(services_.defaults, drumsVisibleKey, true, this);
    header_ = new CompactHeader(*editor_, services_.defaults, *drums_, this);
    column->addWidget(header_);
    auto* main = new QHBoxLayout;
    main->setSpacing(14);
    QWidget* palette = EditorWindowParts::paletteColumn(*editor_, services_.defaults, this, 0);
    // The palette's content without a card's padding; the scroll bar takes its own room beside
    // it rather than covering the last key of a row.
    palette->setFixedWidth(paletteWidth
                           + palette->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, palette));
    main->addWidget(palette);
    // Sets canvas_ and bar_ as it builds, so it has to run before the menu actions ask the bar for
    // its export button and before the canvas gets the focus. The stretch of 1 gives spare width
    // to this column, as the palette's width is fixed.
    main->addWidget(rightColumn(), 1);
    column->addLayout(main, 1);
    menuActions_ = new EditorMenuActions(*this, *editor_, *wiring_, services_.windows, bar_->exportButton());
    new EditorSectionsLink(*editor_, ScoreSectionsChannel::shared(), this);
    EditorWindowParts::playOnSpace(*this, *editor_);
    canvas_->setFocus(Qt::OtherFocusReason);
}

QWidget* BackingBassLineEditorWindow::rightColumn()
{
    auto* right = new QWidget(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    canvas_ = new ScoreEditorCanvas(*editor_, right);
    // The stored choice is applied once here; later choices arrive through the header's signal.
    canvas_->setDisplay(storedTranscriptionDisplay(services_.defaults));
    connect(header_, &CompactHeader::displayChosen, canvas_, &ScoreEditorCanvas::setDisplay);
    // The layout reads the drum setting itself; a change only has to lay the lines out again.
    connect(drums_, &StoredFlag::changed, canvas_, &ScoreEditorCanvas::relayout);
    if (services_.clock == nullptr) {
        idleClock_ = new ScorePlayheadClock(this);
        services_.clock = idleClock_;
    }
    canvas_->setPlayheadClock(services_.clock);
    column->addWidget(EditorWindowParts::canvasPanel(canvas_, right), 1);
    column->addWidget(new EditorTimelineStrip(*editor_, *services_.clock, right));
    QWidget* fretboard = EditorWindowParts::fretboard(*editor_, right);
    // The neck keeps its own size in the area's fixed height: a neck of five or six strings
    // scrolls to its lowest strings rather than pushing the canvas up.
    fretboard->setFixedHeight(fretboardHeight);
    column->addWidget(fretboard);
    // Copied to a local so that the callback holds the pointer itself and not the window. Without
    // a manager the bar's request does nothing.
    WindowManager* windows = services_.windows;
    bar_ = new EmbeddedEditorBar(
        *editor_, services_.defaults,
        [windows](const QString& group, const QUuid& value) {
            if (windows != nullptr)
                windows->openWindow(group, value);
        },
        right);
    connect(bar_, &EmbeddedEditorBar::lyricsRequested, this,
            [this] { EditorSheets::openLyrics(*editor_, this); });
    column->addWidget(bar_);
    return right;
}

void BackingBassLineEditorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    wiring_->windowShown();
    refresh();
    // Asked again at every showing, so that keys go to the canvas even when another control had
    // the focus before the window was hidden.
    canvas_->setFocus(Qt::OtherFocusReason);
}

// Needs bar_, menuActions_ and the layout, so it must not run before buildLayout has finished.
void BackingBassLineEditorWindow::refresh()
{
    setWindowTitle(localizedFormat("scores.window.edit", {editor_->score().title}));
    bar_->refresh();
    menuActions_->publish();
    // The single header row holds more than the smallest side in some languages and with a
    // long title: the window is never narrower than its rows need.
    setMinimumWidth(std::max(smallestSide, layout()->minimumSize().width()));
}

} // namespace qv
