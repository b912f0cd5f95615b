#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QWidget>

#include <optional>

namespace qv {

class DefaultsStore;
class NotationPalette;
class ScoreEditorView;

// The navigation-mark keys at the foot of the editor's palette, for the measures the
// editor targets (the measure selection, else the selected notes' measures, else the
// cursor's). The keys are made again whenever the marks, the measures or the rubrics'
// stored flags change; each press is one undoable edit. [main thread]
class EditorMarksPalette : public QWidget {
    Q_OBJECT

public:
    EditorMarksPalette(ScoreEditorView& editor, DefaultsStore& defaults, QWidget* parent = nullptr);

    NotationPalette* palette() const { return palette_; }

private:
    void remake(bool always);

    ScoreEditorView& editor_;
    DefaultsStore& defaults_;
    NotationPalette* palette_ = nullptr;
    std::optional<ScoreMarks> shownMarks_;
    MeasureRange shownMeasures_;
};

} // namespace qv
