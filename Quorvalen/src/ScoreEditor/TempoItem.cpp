#include "ScoreEditor/TempoItem.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/TempoField.h"

#include <QHBoxLayout>

namespace qv {

TempoItem::TempoItem(ScoreEditorController& editor, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->setSizeConstraint(QLayout::SetFixedSize);
    constexpr double digitsSize = 12;
    // The note value at the size of the digits beside it, so that it stands as tall as they do.
    BrandTextStyle noteStyle = BrandType::caption();
    noteStyle.size = digitsSize;
    auto* metronome = new BrandMusicLabel(QStringLiteral("♩"), noteStyle, BrandColor::textTertiary(), this);
    field_ = new TempoField(editor.score().tempo.bpm(), 1, TempoRange{30, 300}, true, digitsSize,
                            BrandColor::text(), this);
    reportQuickHelpHover(this, "guide.partitions.bar.tempo");
    connect(field_, &TempoField::bpmChanged, &editor, &ScoreEditorController::setTempo);
    connect(&editor, &ScoreEditorController::changed, field_,
            [this, &editor] { field_->setBpm(editor.score().tempo.bpm()); });
    row->addWidget(metronome);
    row->addWidget(field_);
}

} // namespace qv
