/*
 * Ties a tempo field to the score editor in both directions: the field's edits go to setTempo(),
 * and the editor's changed() signal brings the score's tempo back into the field.
 */
#include "ScoreEditor/TempoItem.h"

#include "About/AboutSymbols.h"
#include "Amp/AmpSymbolView.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/TempoField.h"

#include <QHBoxLayout>

namespace qv {

TempoItem::TempoItem(ScoreEditorController& editor, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Holds the item at its row's size hint, so the surrounding header can't stretch or squeeze
    // it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    registerAboutSymbols();
    auto* metronome = new AmpSymbolView("metronome", 11, BrandColor::textTertiary(), this);
    field_ = new TempoField(editor.score().tempo.bpm(), 1, TempoRange{30, 300}, true, 12, BrandColor::text(),
                            this);
    reportQuickHelpHover(this, "guide.partitions.bar.tempo");
    connect(field_, &TempoField::bpmChanged, &editor, &ScoreEditorController::setTempo);
    // Runs for changes to other parts of the score too, and then simply sets the tempo the score
    // already has.
    connect(&editor, &ScoreEditorController::changed, field_,
            [this, &editor] { field_->setBpm(editor.score().tempo.bpm()); });
    row->addWidget(metronome);
    row->addWidget(field_);
}

} // namespace qv
