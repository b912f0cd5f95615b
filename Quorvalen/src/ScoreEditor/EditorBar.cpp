/*
 * Builds a row of controls around one ScoreEditorController and keeps it in step with that
 * controller. The constructor adds the groups in display order and wires the clicks to controller
 * operations, some directly and some through small lambdas. What the play, loop, undo and delete
 * buttons show is decided in refresh(), which runs once at the end of construction and again on
 * each changed signal. The delete controls link two methods: editingGroup() stacks two buttons in
 * one slot, and refresh() picks the one on top from the size of the selection.
 */
#include "ScoreEditor/EditorBar.h"

#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreFileGroup.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/SteadyRoom.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/TempoField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>

namespace qv {

namespace {

QHBoxLayout* barGroupLayout(QWidget* group, int spacing)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    // Pins the group to its size hint: the bar can neither stretch nor squeeze it, and it follows
    // its contents when they change width, as when Play becomes Stop.
    row->setSizeConstraint(QLayout::SetFixedSize);
    return row;
}

// `label` is a localization key, translated once here, while `topic` is passed on as it is.
// Several buttons may share a topic, as the three delete buttons do.
BrandIconButton* barIconButton(const char* symbol, std::string_view label, const char* topic, QWidget* parent)
{
    auto* button = new BrandIconButton(symbol, localized(label), parent);
    reportQuickHelpHover(button, topic);
    return button;
}

} // namespace

EditorBar::EditorBar(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent)
    : GroupRow(18, 10, parent), editor_(editor)
{
    setObjectName(QStringLiteral("editorBar"));
    registerEditorSymbols();
    addGroup(transportGroup());
    addGroup(editingGroup());
    addGroup(EditorPickers::headerPickers(editor_, this));
    tempo_ = new TempoItem(editor_, this);
    addGroup(tempo_);
    display_ = new DisplayPicker(defaults, QString(), this);
    reportQuickHelpHover(display_, "guide.partitions.bar.display");
    // Forwarded signal to signal, so a listener of the bar also hears of choices made in another
    // window.
    connect(display_, &DisplayPicker::displayChosen, this, &EditorBar::displayChosen);
    addGroup(display_);
    files_ = new ScoreFileGroup(editor_, defaults, this);
    addGroup(files_);
    // Connected only after the groups are made, because refresh() dereferences play_, loop_,
    // undo_, the delete buttons and files_ without testing them.
    connect(&editor_, &ScoreEditorController::changed, this, &EditorBar::refresh);
    refresh();
}

// Sets play_, rewind_ and loop_. Their first look is provisional: the button reads Play and the
// loop is off until the constructor's refresh() reads the transport.
QWidget* EditorBar::transportGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = barGroupLayout(group, 8);
    play_ = new BrandButton(BrandButtonKind::primary, localized("scores.play"), group);
    play_->setToolTip(localized("scores.play.help"));
    reportQuickHelpHover(play_, "guide.partitions.bar.play");
    connect(play_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::togglePlayback);
    rewind_ = barIconButton("backward.end.fill", "scores.rewind", "guide.partitions.bar.home", group);
    connect(rewind_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::rewind);
    loop_ = new BrandToggle("repeat", std::nullopt, localized("partitions.loop"), false, group);
    loop_->setToolTip(localized("scores.loop"));
    reportQuickHelpHover(loop_, "guide.partitions.bar.loop");
    connect(loop_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::toggleLoop);
    row->addWidget(play_);
    row->addWidget(rewind_);
    row->addWidget(loop_);
    return group;
}

QWidget* EditorBar::editingGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = barGroupLayout(group, 6);
    undo_ = barIconButton("arrow.uturn.backward", "scores.undo", "guide.partitions.bar.undo", group);
    connect(undo_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::undo);
    // The delete controls keep one width, one button or two, so that nothing after them moves
    // when a note is selected: the backspace takes the first button's place, and the second's
    // stays free. Made here, the slot is read where it stands, after Undo.
    auto* deleteSlot = new QWidget(group);
    deleteRest_ = barIconButton("trash", "scores.delete.rest", "guide.partitions.bar.delete", group);
    // The selection must not be empty here, since begin() is dereferenced. refresh() keeps to this
    // by bringing the button to the front only while exactly one note is selected; another way to
    // trigger the click has to keep the same condition.
    connect(deleteRest_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), false); });
    deleteClose_ =
        barIconButton("arrow.left.to.line", "scores.delete.close", "guide.partitions.bar.delete", group);
    // Needs a selected note just as deleteRest_ does, and is visible only while there is exactly
    // one. The two calls differ only in the flag: true here, false there.
    connect(deleteClose_, &QAbstractButton::clicked, this,
            [this] { editor_.deleteSelectedNote(*editor_.selection().begin(), true); });
    backspace_ = barIconButton("delete.left", "scores.backspace", "guide.partitions.bar.delete", group);
    // Works on the draft rather than on a selected note, so it needs no selection.
    connect(backspace_, &QAbstractButton::clicked, this,
            [this] { editor_.applyDraftEdit([](ScoreDraft& draft) { draft.deleteBackward(); }); });
    cursorBack_ = barIconButton("chevron.left", "scores.cursor.back", "guide.partitions.bar.cursor", group);
    connect(cursorBack_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::stepCursorBack);
    cursorForward_ =
        barIconButton("chevron.right", "scores.cursor.forward", "guide.partitions.bar.cursor", group);
    connect(cursorForward_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::stepCursorForward);
    cursorEnd_ =
        barIconButton("chevron.right.to.line", "scores.cursor.end", "guide.partitions.bar.cursor", group);
    connect(cursorEnd_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::moveCursorToEnd);
    status_ = new EditorStatusLine(editor_, group);
    status_->setLeadingPad(6);
    reportQuickHelpHover(status_->text(), "guide.partitions.bar.status");
    reportQuickHelpHover(status_->clearButton(), "guide.partitions.bar.status");
    // Adding the two buttons makes them children of deleteSlot, and refresh() finds this layout
    // again through deleteRest_->parentWidget(). Moving deleteRest_ to another parent would break
    // the cast there. A stacked layout asks for the room of its largest page, so the slot's width
    // does not depend on which button is in front.
    auto* deleteFirst = new QStackedLayout(deleteSlot);
    deleteFirst->setContentsMargins(0, 0, 0, 0);
    deleteFirst->addWidget(deleteRest_);
    deleteFirst->addWidget(backspace_);
    keepRoomWhenHidden(*deleteClose_);
    // The row takes deleteSlot, not the two buttons stacked inside it; adding either button here
    // would pull it out of the slot.
    for (QWidget* child : std::initializer_list<QWidget*>{undo_, deleteSlot, deleteClose_, cursorBack_,
                                                          cursorForward_, cursorEnd_, status_})
        row->addWidget(child);
    return group;
}

void EditorBar::refresh()
{
    const bool playing = editor_.isPlaying();
    play_->setText(localized(playing ? "scores.stop" : "scores.play"));
    play_->setSymbol(playing ? "stop.fill" : "play.fill");
    play_->setEnabled(!editor_.score().isEmpty());
    const ScorePlayback& transport = editor_.transport();
    loop_->setEnabled(transport.region.has_value());
    // The looping flag can be set while no region is marked. With looping true and no region the
    // toggle is shown off and disabled, and it lights again once there is a region.
    loop_->setOn(transport.looping && transport.region.has_value());
    undo_->setEnabled(editor_.draft().canUndo());
    // With 1 selected note the slot shows deleteRest_ and deleteClose_ appears beside it. With 0
    // or 3 the slot shows the backspace and deleteClose_ is hidden.
    const bool single = editor_.selection().size() == 1;
    auto* deleteFirst = static_cast<QStackedLayout*>(deleteRest_->parentWidget()->layout());
    deleteFirst->setCurrentWidget(single ? static_cast<QWidget*>(deleteRest_) : backspace_);
    deleteClose_->setVisible(single);
    files_->refresh();
}

} // namespace qv
