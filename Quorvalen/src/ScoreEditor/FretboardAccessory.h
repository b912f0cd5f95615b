#pragma once

#include <QWidget>

namespace qv {

class GridCountButton;
class ScalePalettePicker;
class ScoreEditorController;

// The row over the entry neck: the score's scale palette, whose active scale the neck
// shows when no grid chord lies under the cursor, and, in an editor embedded in another
// screen (where the grid has no panel of its own), a button that opens the chord grid and
// counts its chords. Every choice is one undoable edit of the editor. [main thread]
class FretboardAccessory : public QWidget {
    Q_OBJECT

public:
    explicit FretboardAccessory(ScoreEditorController& editor, QWidget* parent = nullptr);

    // None in the editor window.
    GridCountButton* gridButton() const { return grid_; }
    ScalePalettePicker* scalePicker() const { return picker_; }
    void refresh();

private:
    ScoreEditorController& editor_;
    GridCountButton* grid_ = nullptr;
    ScalePalettePicker* picker_ = nullptr;
};

} // namespace qv
