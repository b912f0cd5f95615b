#pragma once

class QWidget;

namespace qv {

class ScoreEditorController;
class GridSheetText;

// Opens the editor's sheets as window-modal dialogs: Save hands the new value to the
// editor as one undoable change and closes the sheet; Cancel only closes it. [main thread]
namespace EditorSheets {

void openLyrics(ScoreEditorController& editor, QWidget* parent);
void openGrid(ScoreEditorController& editor, QWidget* parent);
// The grid sheet's state for the editor's score: its beats per measure, the beats of
// each measure when the signature changes, and its key.
GridSheetText gridState(const ScoreEditorController& editor);

} // namespace EditorSheets

} // namespace qv
