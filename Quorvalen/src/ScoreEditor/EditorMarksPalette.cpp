/*
 * Shows a NotationPalette for the editor's current marks and target measures, and replaces it
 * whole instead of updating it. Editor changes rebuild it only when the marks or measures differ
 * from those last shown, while a change to a stored "scores.palette." key forces a rebuild.
 */
#include "ScoreEditor/EditorMarksPalette.h"

#include "ScoreEditor/ScoreEditorView.h"
#include "ScorePanels/NotationPalette.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QVBoxLayout>

namespace qv {

EditorMarksPalette::EditorMarksPalette(ScoreEditorView& editor, DefaultsStore& defaults, QWidget* parent)
    : QWidget(parent), editor_(editor), defaults_(defaults)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    remake(true);
    connect(&editor_, &ScoreEditorView::changed, this, [this] { remake(false); });
    connect(&defaults_, &DefaultsStore::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("scores.palette.")))
            remake(true);
    });
}

// `always` skips the comparison, which knows nothing of the stored flags and would otherwise keep
// the old keys after a flag changed.
void EditorMarksPalette::remake(bool always)
{
    const ScoreMarks& marks = editor_.score().marks;
    const MeasureRange measures = editor_.targetMeasures();
    if (!always && shownMarks_ == marks && shownMeasures_ == measures)
        return;
    shownMarks_ = marks;
    shownMeasures_ = measures;
    // The press that changes the marks runs inside the palette: it goes once the press is over.
    if (palette_ != nullptr) {
        // Hidden at once, because deleteLater() waits for the event loop and both palettes would
        // show until then.
        palette_->hide();
        palette_->deleteLater();
    }
    palette_ = new NotationPalette(
        marks, measures,
        [this](const ScoreMarks& changed) {
            editor_.applyDraftEdit([&changed](ScoreDraft& draft) { draft.setMarks(changed); });
        },
        defaults_, this);
    layout()->addWidget(palette_);
}

} // namespace qv
