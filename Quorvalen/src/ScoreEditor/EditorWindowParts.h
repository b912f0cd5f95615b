#pragma once

#include <QMargins>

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
// a defaults store, which keeps their sections open or closed), `padding` points in from
// every side: the tool panels' card padding, none where the column stands on its own.
QWidget* paletteColumn(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent,
                       int padding = 14);

// The entry neck with its scale palette at the end of its header row, scrolled when it does
// not fit the area's width or height, `padding` around it. In a floating panel it zooms with the panel
// instead, padded 14 points zoomed on every side.
QWidget* fretboard(ScoreEditorController& editor, QWidget* parent, QMargins padding = {});

// Space plays or stops the score from anywhere in `window`, whatever control has the keyboard;
// a text field being edited takes it as a typed space.
void playOnSpace(QWidget& window, ScoreEditorController& editor);

} // namespace EditorWindowParts

} // namespace qv
