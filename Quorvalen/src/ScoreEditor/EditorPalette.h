#pragma once

#include "ScoreWidgets/PaletteKey.h"

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace qv {

class DefaultsStore;
class GracePicker;
class LinkPicker;
class NotationPalette;
class PaletteRubric;
class ScoreEditorController;

// The editor's palette column, in sections the user can fold away: figures, dots, rests and tuplet groups for
// the next entry or the selected notes, the figure readout, the refusal line, and the playing section with
// its mute key. Every key shows the editor's state and hands one operation back to it. [main thread]
class EditorPalette : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 202;

    // `defaults` remembers which sections the user folded away; none: all start open.
    explicit EditorPalette(ScoreEditorController& editor, DefaultsStore* defaults = nullptr,
                           QWidget* parent = nullptr);

    const std::vector<PaletteKey*>& figureKeys() const { return figureKeys_; }
    const std::vector<PaletteKey*>& restKeys() const { return restKeys_; }
    const std::vector<PaletteKey*>& groupKeys() const { return groupKeys_; }
    PaletteKey* muteKey() const { return muteKey_; }
    QLabel* readoutName() const { return readoutName_; }
    QLabel* readoutBeats() const { return readoutBeats_; }
    QLabel* refusalLine() const { return refusalLine_; }
    QLabel* playHint() const { return playHint_; }
    GracePicker* gracePicker() const { return gracePicker_; }
    LinkPicker* linkPicker() const { return linkPicker_; }
    PaletteRubric* durationSection() const { return durationSection_; }
    PaletteRubric* playSection() const { return playSection_; }

    // The figures, rests and groups the keys stand for, in display order.
    static const std::vector<RhythmicValue>& figureValues();
    static const std::vector<RhythmicValue>& restValues();

private:
    void refresh();
    void refreshFigures();
    void refreshPlaying();
    PaletteKey* addKey(PaletteKey::Glyph glyph, std::function<void()> action);

    ScoreEditorController& editor_;
    std::vector<PaletteKey*> figureKeys_;
    std::vector<PaletteKey*> dotKeys_;
    std::vector<PaletteKey*> restKeys_;
    std::vector<PaletteKey*> groupKeys_;
    PaletteKey* muteKey_ = nullptr;
    QLabel* readoutName_ = nullptr;
    QLabel* readoutBeats_ = nullptr;
    QLabel* refusalLine_ = nullptr;
    QLabel* playHint_ = nullptr;
    GracePicker* gracePicker_ = nullptr;
    LinkPicker* linkPicker_ = nullptr;
    PaletteRubric* durationSection_ = nullptr;
    PaletteRubric* playSection_ = nullptr;
};

// The navigation-mark keys at the foot of the editor's palette, for the measures the
// editor targets (the measure selection, else the selected notes' measures, else the
// cursor's). The keys are made again whenever the marks or the measures change; the rubrics
// follow their stored flags by themselves, so a press on a header keeps its focus. Each press
// is one undoable edit. [main thread]
class EditorMarksPalette : public QWidget {
    Q_OBJECT

public:
    EditorMarksPalette(ScoreEditorController& editor, DefaultsStore& defaults, QWidget* parent = nullptr);

    NotationPalette* palette() const { return palette_; }

private:
    void remake();

    ScoreEditorController& editor_;
    DefaultsStore& defaults_;
    NotationPalette* palette_ = nullptr;
    std::optional<ScoreMarks> shownMarks_;
    MeasureRange shownMeasures_;
};

} // namespace qv
