#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QWidget>

namespace qv {

class DefaultsStore;
class DisplayPicker;
class DrumToggle;
class EditorStatusLine;
class ScoreEditorController;
class ScoreTitleButton;
class StoredFlag;
class TempoItem;

// The single header row of an editor embedded in another window, which has no tool
// panels: the score's title, the status line, then at the trailing end the header pickers,
// the tempo, the display segment and, for a score with drums, the drum line's switch.
// [main thread]
class CompactHeader : public QWidget {
    Q_OBJECT

public:
    // `defaults` keeps the display mode; `drums` is the stored drum-line setting.
    CompactHeader(ScoreEditorController& editor, DefaultsStore* defaults, StoredFlag& drums,
                  QWidget* parent = nullptr);

    ScoreTitleButton* title() const { return title_; }
    EditorStatusLine* statusLine() const { return status_; }
    TempoItem* tempo() const { return tempo_; }
    DisplayPicker* displayPicker() const { return display_; }
    DrumToggle* drumsToggle() const { return drums_; }

signals:
    void displayChosen(TranscriptionDisplay display);

private:
    void refresh();

    ScoreEditorController& editor_;
    ScoreTitleButton* title_ = nullptr;
    EditorStatusLine* status_ = nullptr;
    TempoItem* tempo_ = nullptr;
    DisplayPicker* display_ = nullptr;
    DrumToggle* drums_ = nullptr;
};

} // namespace qv
