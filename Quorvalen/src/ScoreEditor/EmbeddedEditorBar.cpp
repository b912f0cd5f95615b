/*
 * Builds the bar from two groups, a transport row and the file controls, and keeps both in step
 * with the editor. A click runs an editor operation or passes a request to the host, and no
 * handler touches the look of a button. The editor's changed signal leads to refresh, which reads
 * selection, draft, transport and score again and ends in arrange, since new texts and visibility
 * alter the room needed. arrange also runs at each resize and chooses between one line and two.
 */
#include "ScoreEditor/EmbeddedEditorBar.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScoreEditor/ToolbarIconButton.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>

namespace qv {

namespace {

QFrame* embeddedBarDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(18);
    markAsDecorative(*divider);
    return divider;
}

} // namespace

// The editor is held by reference and has to outlive the bar. refresh comes last because it
// touches the controls and the layout, and the changed signal reports only later changes.
EmbeddedEditorBar::EmbeddedEditorBar(ScoreEditorController& editor, DefaultsStore* defaults,
                                     OpenWindow openWindow, QWidget* parent)
    : QWidget(parent), editor_(editor), openWindow_(std::move(openWindow))
{
    setObjectName(QStringLiteral("embeddedEditorBar"));
    registerEditorSymbols();
    // The first group has a widget of its own so that it can be measured and moved as one. Adding
    // the buttons to its row makes them its children, though they are created with the bar as
    // parent.
    transport_ = new QWidget(this);
    auto* row = new QHBoxLayout(transport_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    deleteRest_ = iconButton("trash", "scores.delete.rest");
    // Reading the first selected note needs a selection that isn't empty; refresh shows this
    // button and the next only while exactly one note is selected.
    connect(deleteRest_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), false); });
    deleteClose_ = iconButton("arrow.left.to.line", "scores.delete.close");
    connect(deleteClose_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), true); });
    backspace_ = iconButton("delete.left", "scores.backspace");
    connect(backspace_, &QAbstractButton::clicked, this,
            [this] { editor_.applyDraftEdit([](ScoreDraft& draft) { draft.deleteBackward(); }); });
    undo_ = iconButton("arrow.uturn.backward", "scores.undo");
    connect(undo_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::undo);
    cursorBack_ = iconButton("chevron.left", "scores.cursor.back");
    connect(cursorBack_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::stepCursorBack);
    cursorForward_ = iconButton("chevron.right", "scores.cursor.forward");
    connect(cursorForward_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::stepCursorForward);
    cursorEnd_ = iconButton("chevron.right.to.line", "scores.cursor.end");
    connect(cursorEnd_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::moveCursorToEnd);
    rewind_ = iconButton("backward.end.fill", "scores.rewind");
    connect(rewind_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::rewind);
    loop_ =
        new ToolbarIconButton("repeat", localized("scores.loop"), this, ToolbarIconButton::Form::choosable);
    connect(loop_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::toggleLoop);
    play_ = new BrandButton(BrandButtonKind::primary, localized("scores.play"), this);
    play_->setToolTip(localized("scores.play.help"));
    connect(play_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::togglePlayback);

    files_ = new ScoreFileGroup(editor_, defaults, this);
    connect(files_, &ScoreFileGroup::sectionsRequested, this, &EmbeddedEditorBar::openSections);
    connect(files_, &ScoreFileGroup::lyricsRequested, this, &EmbeddedEditorBar::lyricsRequested);

    for (QWidget* control : std::initializer_list<QWidget*>{deleteRest_, deleteClose_, backspace_, undo_})
        row->addWidget(control, 0, Qt::AlignVCenter);
    row->addWidget(embeddedBarDivider(this), 0, Qt::AlignVCenter);
    for (QWidget* control : std::initializer_list<QWidget*>{cursorBack_, cursorForward_, cursorEnd_})
        row->addWidget(control, 0, Qt::AlignVCenter);
    row->addWidget(embeddedBarDivider(this), 0, Qt::AlignVCenter);
    // play_ is of another type than the icon buttons, so a bare list in braces would have no
    // common element type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{rewind_, loop_, play_})
        row->addWidget(control, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    row->addStretch(1);
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(10);
    layout_->addWidget(transport_, 1);
    layout_->addWidget(files_, 0, Qt::AlignRight | Qt::AlignVCenter);

    connect(&editor_, &ScoreEditorController::changed, this, &EmbeddedEditorBar::refresh);
    refresh();
}

void EmbeddedEditorBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// With a transport row of 420, the spacing of 10 and file controls of 300, 730 is needed: a bar
// 729 wide wraps and one 730 wide stays on one line. The side margins are 0 and so aren't counted.
void EmbeddedEditorBar::arrange()
{
    // Measured at the controls' own sizes, whichever arrangement is shown, so that the choice
    // depends on the width alone.
    const int needed = transport_->sizeHint().width() + layout_->spacing() + files_->sizeHint().width();
    const bool wrapped = width() < needed;
    // Changing the direction lays the bar out again, so it is done only when the answer flips.
    if (wrapped == wrapped_)
        return;
    wrapped_ = wrapped;
    layout_->setDirection(wrapped ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->setAlignment(files_, wrapped ? Qt::AlignLeft : Qt::AlignRight | Qt::AlignVCenter);
}

BrandButton* EmbeddedEditorBar::sectionsButton() const
{
    return files_->sectionsButton();
}

BrandButton* EmbeddedEditorBar::lyricsButton() const
{
    return files_->lyricsButton();
}

ScoreExportButton* EmbeddedEditorBar::exportButton() const
{
    return files_->exportButton();
}

BrandButton* EmbeddedEditorBar::saveButton() const
{
    return files_->saveButton();
}

QLabel* EmbeddedEditorBar::errorLine() const
{
    return files_->errorLine();
}

ToolbarIconButton* EmbeddedEditorBar::iconButton(const char* symbol, std::string_view key)
{
    return new ToolbarIconButton(symbol, localized(key), this);
}

// Does nothing when the host gave no way to open windows. The score's id is carried over through
// its text form, as it isn't a QUuid itself.
void EmbeddedEditorBar::openSections()
{
    if (openWindow_)
        openWindow_(QStringLiteral("score-sections"),
                    QUuid::fromString(QString::fromStdString(editor_.score().id().toString())));
}

void EmbeddedEditorBar::refresh()
{
    const Score& score = editor_.score();
    // None or several selected notes count as not single: then backspace stands in for the two
    // delete buttons.
    const bool single = editor_.selection().size() == 1;
    deleteRest_->setVisible(single);
    deleteClose_->setVisible(single);
    backspace_->setVisible(!single);
    undo_->setEnabled(editor_.draft().canUndo());

    const ScorePlayback& transport = editor_.transport();
    loop_->setEnabled(transport.region.has_value());
    // A looping flag left on without a region isn't shown as chosen.
    loop_->setChosen(transport.looping && transport.region.has_value());
    const bool playing = editor_.isPlaying();
    play_->setText(localized(playing ? "scores.stop" : "scores.play"));
    play_->setSymbol(playing ? "stop.fill" : "play.fill");
    play_->setEnabled(!score.isEmpty());
    // Comes before arrange, which measures the file controls as they now are.
    files_->refresh();
    // New labels change the room the controls need.
    arrange();
}

} // namespace qv
