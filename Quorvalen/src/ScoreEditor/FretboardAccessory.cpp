/*
 * Lays the chord grid button, where there is one, and the scale picker in a row and ties them to
 * the editor. Choices made in the picker go to the editor, whose changed signal brings refresh,
 * which hands the palette and the chord count to the controls.
 */
#include "ScoreEditor/FretboardAccessory.h"

#include "Scales/ScalesSymbols.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/GridCountButton.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePanels/ScalePalettePicker.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include <QHBoxLayout>

namespace qv {

FretboardAccessory::FretboardAccessory(ScoreEditorController& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("fretboardAccessory"));
    registerEditorSymbols();
    registerScalesSymbols();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!editor_.toolWindows()) {
        grid_ = new GridCountButton(this);
        grid_->setToolTip(localized("scores.grid.title"));
        connect(grid_, &QAbstractButton::clicked, this,
                [this] { EditorSheets::openGrid(editor_, window()); });
        row->addWidget(grid_, 0, Qt::AlignVCenter);
    }
    // The callbacks stand in the order activate, add, remove; only activating can pass an empty
    // choice, for no scale.
    picker_ = new ScalePalettePicker(
        {[this](const std::optional<ScaleChoice>& choice) { editor_.activateScale(choice); },
         [this](const ScaleChoice& choice) { editor_.addScale(choice); },
         [this](const ScaleChoice& choice) { editor_.removeScale(choice); }},
        this);
    reportQuickHelpHover(picker_, "guide.partitions.fretboard.scale");
    row->addWidget(picker_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    connect(&editor_, &ScoreEditorController::changed, this, &FretboardAccessory::refresh);
    // The signal tells only of later changes, so the first state is read here.
    refresh();
}

void FretboardAccessory::refresh()
{
    const Score& score = editor_.score();
    picker_->setPalette(score.scales);
    // With tool windows there is no grid button, and the palette is all there is to show.
    if (grid_ == nullptr)
        return;
    const std::size_t chords = score.grid.entries().size();
    grid_->setCount(chords);
}

} // namespace qv
