#pragma once

#include "ScoreEditor/CanvasLineGeometry.h"

#include <QPointF>

namespace qv {

class ScoreEditorController;

// The canvas's pointer rules on one line: a click selects a note or places the cursor; a
// drag moves the cursor from its handle, moves a note (in time, in pitch on the staff,
// onto another string on the tablature) or draws a selection rectangle. "Extend" is
// Shift or Ctrl held at the event. [main thread]
namespace CanvasPointer {

// A drag starts after this much movement; shorter presses are clicks.
inline constexpr double dragMinimumDistance = 8;
// A drag from empty space this close to the cursor moves the cursor.
inline constexpr double cursorProximity = 7;
// A note drag looks for a note to take the place of after this much horizontal movement.
inline constexpr double reorderThreshold = 14;

void lineTapped(ScoreEditorController& editor, const CanvasLineGeometry& line, QPointF point, bool extend);
void lineDragChanged(ScoreEditorController& editor, const CanvasLineGeometry& line, QPointF start,
                     QPointF current, bool extend);
void lineDragEnded(ScoreEditorController& editor);

} // namespace CanvasPointer

} // namespace qv
