/*
 * Stacks the pedal window's parts in one column and keeps them in step with a controller that it
 * creates. User actions go to the controller, and its signals come back to showMode(),
 * showSelection() and showBoardState(); the first two end in the third, which refreshes the parts
 * that depend on state. Drag changes take a shorter path that syncs only the board and the signal
 * run. The editor panel is made on the first selection pass, so that pass has to come before any
 * other refresh.
 */
#include "PedalWindow/PedalWindowContent.h"

#include "PedalWindow/CategoryChips.h"
#include "PedalWindow/PedalBoardPresetBar.h"
#include "PedalWindow/PedalBoardSelectionStrip.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/SignalRun.h"
#include "Pedals/PedalEditorPanel.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

using Mode = PedalWindowController::BoardMode;

} // namespace

PedalWindowContent::PedalWindowContent(const PedalWindowServices& services, bool compact, QWidget* parent)
    : QWidget(parent), controller_(new PedalWindowController(services, compact, this)),
      column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(28, 28, 28, 28);
    column_->setSpacing(22);
    column_->addWidget(makeHeader());
    // The services must carry all three objects, and these must outlive the bar, which stores
    // references to them.
    presetBar_ = new PedalBoardPresetBar(*services.presets, *services.transfer, *services.dialogs, this);
    reportQuickHelpHover(presetBar_, "guide.amp.pedals.presets");
    column_->addWidget(presetBar_);
    board_ = new PedalBoardView(*controller_, this);
    column_->addWidget(board_);
    // The off state is only a start value; showBoardState() sets the real one before the
    // constructor ends. The callback removes whichever pedal is selected when it runs.
    strip_ = new PedalBoardSelectionStrip(
        controller_->selectedSpec(), false, [this] { controller_->removeSelected(); }, this);
    column_->addWidget(strip_);
    run_ = new SignalRun(*controller_, this);
    column_->addWidget(run_);
    column_->addStretch();

    // Connected only after the parts exist, since the handlers use them without null checks.
    connect(controller_, &PedalWindowController::modeChanged, this, &PedalWindowContent::showMode);
    connect(controller_, &PedalWindowController::selectionChanged, this, &PedalWindowContent::showSelection);
    connect(controller_, &PedalWindowController::boardChanged, this, &PedalWindowContent::showBoardState);
    connect(controller_, &PedalWindowController::dragChanged, this, [this] {
        board_->sync();
        run_->sync();
    });
    // Must run before showMode(): it creates editor_, which showBoardState() uses. It also needs
    // run_ in the column already, to place the editor above it.
    showSelection();
    showMode();
}

PedalWindowContent* PedalWindowContent::makeCompact(QWidget* parent)
{
    return new PedalWindowContent(PedalWindowServices::shared(), true, parent);
}

QWidget* PedalWindowContent::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // One header for assistive technology, speaking the title and the count together.
    titleBlock_ = new QWidget(header);
    markAsHeader(*titleBlock_);
    auto* titleBlock = new QVBoxLayout(titleBlock_);
    titleBlock->setContentsMargins(0, 0, 0, 0);
    titleBlock->setSpacing(2);
    auto* title = new TokenLabel(localized("pedalwindow.title"), BrandType::font(22, QFont::Bold),
                                 BrandColor::text(), titleBlock_);
    // Starts empty; showBoardState() fills it in.
    count_ = new TokenLabel(QString(), BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                            BrandColor::textSecondary(), titleBlock_);
    for (QLabel* label : std::initializer_list<QLabel*>{title, count_}) {
        // The labels are marked decorative because titleBlock_ carries their joined text as its
        // accessible name, and they would otherwise be read a second time.
        markAsDecorative(*label);
        titleBlock->addWidget(label);
    }
    row->addWidget(titleBlock_);
    row->addStretch();
    // The segment identifies its options by these strings. showMode() must pass the same ones, and
    // the handler below takes everything other than "pedalboard" as category mode.
    const auto raw = [](Mode mode) { return QVariant(mode == Mode::pedalboard ? "pedalboard" : "category"); };
    modeSwitch_ = new BrandSegment(localized("pedalwindow.view"),
                                   {{raw(Mode::category), localized("pedalwindow.view.category")},
                                    {raw(Mode::pedalboard), localized("pedalwindow.view.board")}},
                                   raw(controller_->mode()), header);
    connect(modeSwitch_, &BrandSegment::selected, this, [this](const QVariant& option) {
        controller_->setMode(option.toString() == QLatin1String("pedalboard") ? Mode::pedalboard
                                                                              : Mode::category);
    });
    reportQuickHelpHover(modeSwitch_, "guide.amp.pedals.view");
    row->addWidget(modeSwitch_, 0, Qt::AlignVCenter);
    chips_ =
        new CategoryChips([this](PedalCategory category) { controller_->selectCategory(category); }, header);
    row->addWidget(chips_, 0, Qt::AlignVCenter);
    return header;
}

QString PedalWindowContent::countText() const
{
    return count_->text();
}

// Shows the category chips in category mode and the preset bar in board mode, never both.
void PedalWindowContent::showMode()
{
    const bool board = controller_->mode() == Mode::pedalboard;
    modeSwitch_->setSelection(board ? "pedalboard" : "category");
    chips_->setVisible(!board);
    presetBar_->setVisible(board);
    showBoardState();
}

void PedalWindowContent::showSelection()
{
    const PedalSpec& spec = controller_->selectedSpec();
    chips_->setChosen(spec.design.category);
    // The panel is built for one spec, so another pedal needs a new one. When the same pedal is
    // selected again the panel stays, and showBoardState() just reloads its values.
    if (!editor_ || editor_->spec().id() != spec.id()) {
        auto* editor = new PedalEditorPanel(spec, this);
        editor->setOnToggle([this] { controller_->toggleSelected(); });
        // Maximum keeps the panel from growing past its size hint, which leaves spare height to
        // the stretch at the end of the column.
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        if (editor_) {
            // The layout hands back the old editor's item, which is ours to delete.
            delete column_->replaceWidget(editor_, editor);
            // The old panel lives until the event loop deletes it, so it is hidden to keep it from
            // showing beside the new one.
            editor_->hide();
            editor_->deleteLater();
        } else {
            // With the header at 0, the run stands at 4; the editor takes 4 and the run moves to
            // 5, so the editor sits between strip and run.
            column_->insertWidget(column_->indexOf(run_), editor);
        }
        editor_ = editor;
        // Made after the signal run below it: read in the order the window stands in.
        followLayoutOrder(*column_);
    }
    showBoardState();
}

// Needs editor_ to exist. The count is set first because the accessible name is built from the
// label's text.
void PedalWindowContent::showBoardState()
{
    const PedalSpec& spec = controller_->selectedSpec();
    const bool on = controller_->isOn(spec.id());
    count_->setText(controller_->countText());
    titleBlock_->setAccessibleName(localized("pedalwindow.title") + QStringLiteral(", ") + count_->text());
    editor_->setOn(on);
    editor_->reloadValues();
    strip_->setPedal(spec, on);
    // The strip offers removal from the board, so it shows only in board mode and while the
    // selected pedal is on the board.
    strip_->setVisible(controller_->mode() == Mode::pedalboard && controller_->isShownOnBoard(spec.id()));
    presetBar_->refresh();
    board_->sync();
    run_->sync();
}

} // namespace qv
