#pragma once

class QWidget;

namespace qv {

class DefaultsStore;
class ScoreEditorCanvas;
class ScoreEditorController;

// The areas that every window holding a score editor lays out alike. [main thread]
namespace EditorWindowParts {

// The canvas, scrolled down its lines, on the paper of an inset panel.
QWidget* canvasPanel(ScoreEditorCanvas* canvas, QWidget* parent);
// The palette column, scrolled: time signatures, durations and marks (the marks only with
// a defaults store, which keeps their sections open or closed).
QWidget* paletteColumn(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent);

// The entry neck under its scale palette, scrolled sideways when it does not fit.
QWidget* fretboard(ScoreEditorController& editor, QWidget* parent);
// The height that shows the whole neck of the score's tuning with its scale palette, the
// fret numbers and the entry's margins.
int fretboardHeight(const ScoreEditorController& editor);

} // namespace EditorWindowParts

} // namespace qv
