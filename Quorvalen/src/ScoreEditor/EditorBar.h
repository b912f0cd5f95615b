#pragma once

#include "ScoreEditor/DisplayPicker.h"
#include "ScoreEditor/EditorStatusLine.h"
#include "ScoreEditor/GroupRow.h"
#include "ScoreEditor/TempoItem.h"

class QLabel;

namespace qv {

class BrandButton;
class BrandIconButton;
class BrandToggle;
class ScoreFileGroup;
class ScoreEditorController;

// The first header row of the editor: transport (play, rewind, loop), editing (undo,
// delete, cursor steps and the status line), the header pickers, the display segment and
// last the file group (sections, lyrics, export, save, the last failure). It keeps nothing:
// every control is shown from the editor's state and calls one of its operations.
// [main thread]
class EditorBar : public GroupRow {
    Q_OBJECT

public:
    // `defaults` keeps the display mode ("transcriptionDisplay"); none: not remembered.
    EditorBar(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent = nullptr);

    BrandButton* playButton() const { return play_; }
    BrandIconButton* rewindButton() const { return rewind_; }
    BrandToggle* loopToggle() const { return loop_; }
    BrandIconButton* undoButton() const { return undo_; }
    BrandIconButton* deleteRestButton() const { return deleteRest_; }
    BrandIconButton* deleteCloseButton() const { return deleteClose_; }
    BrandIconButton* backspaceButton() const { return backspace_; }
    BrandIconButton* cursorBackButton() const { return cursorBack_; }
    BrandIconButton* cursorForwardButton() const { return cursorForward_; }
    BrandIconButton* cursorEndButton() const { return cursorEnd_; }
    QLabel* statusText() const { return status_->text(); }
    BrandIconButton* clearButton() const { return status_->clearButton(); }
    BrandSegment* displaySegment() const { return display_; }
    TempoField* tempoField() const { return tempo_->field(); }
    ScoreFileGroup* fileGroup() const { return files_; }
    // Shows the editor's state again; also called when the player starts or stops.
    void refresh();

signals:
    void displayChosen(TranscriptionDisplay display);

private:
    QWidget* transportGroup();
    QWidget* editingGroup();

    ScoreEditorController& editor_;
    BrandButton* play_ = nullptr;
    BrandIconButton* rewind_ = nullptr;
    BrandToggle* loop_ = nullptr;
    BrandIconButton* undo_ = nullptr;
    BrandIconButton* deleteRest_ = nullptr;
    BrandIconButton* deleteClose_ = nullptr;
    BrandIconButton* backspace_ = nullptr;
    BrandIconButton* cursorBack_ = nullptr;
    BrandIconButton* cursorForward_ = nullptr;
    BrandIconButton* cursorEnd_ = nullptr;
    EditorStatusLine* status_ = nullptr;
    DisplayPicker* display_ = nullptr;
    TempoItem* tempo_ = nullptr;
    ScoreFileGroup* files_ = nullptr;
};

} // namespace qv
