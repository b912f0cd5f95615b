#pragma once

class QWidget;

namespace qv {

class ScoreEditorController;
class WindowManager;

// The backing-track button of an editor on a score of the application's library: it
// follows the editor's score, and the song it makes is loaded into the backing session
// and shown in the main window's Backing tab. [main thread]
QWidget* makeEditorBackTrackButton(ScoreEditorController& editor, WindowManager& windows, QWidget* parent);

} // namespace qv
