/*
 * Turns clicks and drags on one line into selection, cursor and note changes on the controller.
 * Nothing is remembered here between calls: what is being dragged lives in the controller, and
 * lineDragChanged asks it first at each move. A running drag goes on as it began; otherwise the
 * start point decides between the cursor, a note and a selection rectangle, in that order. Note
 * drags work on a draft through updateNoteDrag, and lineDragEnded hands the end of the drag to the
 * controller.
 */
#include "ScoreEditor/CanvasPointer.h"

#include "ScoreEditor/ScoreEditorController.h"

#include "QuorvalenModels/Score/PitchSpelling.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Null when the score has no such note. The pointer goes into `score.notes`, so it holds only
// until that list changes.
const TranscribedNote* findNote(const Score& score, const Uuid& id)
{
    const auto found = std::find_if(score.notes.begin(), score.notes.end(),
                                    [&](const TranscribedNote& note) { return note.id() == id; });
    return found == score.notes.end() ? nullptr : &*found;
}

// The note's staff step as the staff draws it: written an octave up, in the displayed key.
std::int64_t writtenStep(const Score& score, const TranscribedNote& note)
{
    // dragNote subtracts this from `stepAt`, so both must count steps on the same scale.
    return PitchSpelling::diatonicStep(note.midiNote() + 12 + score.tuningTransposition(),
                                       score.displayedKeySignature().fifths());
}

// Moves the dragged note to the place of the note under the pointer, once the pointer went
// far enough sideways.
void reorder(ScoreDraft& draft, const CanvasLineGeometry& line,
             const ScoreEditorController::DragOrigin& origin, QPointF current)
{
    if (std::abs(current.x() - origin.start.x()) <= CanvasPointer::reorderThreshold)
        return;
    const auto target = line.noteNearX(current.x());
    if (target && *target != origin.id)
        draft.moveNote(origin.id, *target);
}

void dragNote(ScoreEditorController& editor, const CanvasLineGeometry& line, QPointF current)
{
    const ScoreEditorController::DragOrigin origin = *editor.dragging();
    std::optional<QString> refusal;
    bool restrung = false;
    editor.updateNoteDrag([&](ScoreDraft& draft) {
        reorder(draft, line, origin, current);
        // Looked up only after the reorder, which may rearrange the draft's notes.
        const TranscribedNote* note = findNote(draft.score, origin.id);
        if (note == nullptr || note->isRest())
            return;
        if (line.kind() == CanvasLineGeometry::Kind::staff) {
            const auto step = line.stepAt(current);
            const std::int64_t now = writtenStep(draft.score, *note);
            // The shift is relative to where the note stands in the draft, not to where the drag
            // began: at step 30 with the pointer on 32 it moves by 2.
            if (step && *step != now)
                draft.shiftSteps({origin.id}, *step - now);
            return;
        }
        const auto string = line.stringAt(current);
        if (!string || (note->position() && note->position()->string == *string))
            return;
        // Set for a refused move too: a refusal is then shown, and a move that succeeds clears the
        // last one. Moves that try no new string leave it alone.
        restrung = true;
        if (!draft.moveToString(origin.id, *string))
            refusal = editor.restringRefusal(origin.id, *string);
    });
    if (restrung)
        editor.setMoveRefusal(refusal);
}

} // namespace

void CanvasPointer::lineTapped(ScoreEditorController& editor, const CanvasLineGeometry& line, QPointF point,
                               bool extend)
{
    const auto id = line.noteAtPoint(point);
    if (!id) {
        editor.setSelection({});
        if (const auto time = line.timeAt(point.x()))
            editor.placeCursor(*time);
        return;
    }
    std::set<Uuid> selection = editor.selection();
    if (extend) {
        if (!selection.erase(*id))
            selection.insert(*id);
    } else {
        // A plain click on the only selected note clears the selection; with two selected, it
        // keeps just the clicked one.
        selection = selection == std::set<Uuid>{*id} ? std::set<Uuid>{} : std::set<Uuid>{*id};
    }
    editor.setSelection(std::move(selection));
    if (editor.isPlaying())
        return;
    if (const TranscribedNote* note = findNote(editor.score(), *id))
        editor.placeCursor(note->onset());
}

void CanvasPointer::lineDragChanged(ScoreEditorController& editor, const CanvasLineGeometry& line,
                                    QPointF start, QPointF current, bool extend)
{
    if (editor.draggingMarker()) {
        if (const auto time = line.timeAt(current.x()))
            editor.placeCursor(*time);
        return;
    }
    if (!editor.dragging() && line.timeAt(current.x())) {
        const auto cursor = line.cursorX();
        // Measured from the press, not the current point: with the cursor at 100, a press at 106
        // takes it and one at 108 needs the handle. A note under the press wins over nearness, but
        // not over the handle.
        const bool nearCursor = cursor && std::abs(start.x() - *cursor) <= cursorProximity;
        if (line.cursorHandleHit(start) || (nearCursor && !line.noteAtPoint(start))) {
            editor.beginMarkerDrag();
            editor.placeCursor(*line.timeAt(current.x()));
            return;
        }
    }
    if (editor.dragging()) {
        dragNote(editor, line, current);
        return;
    }
    if (const auto id = line.noteAtPoint(start)) {
        if (const TranscribedNote* note = findNote(editor.score(), *id)) {
            ScoreEditorController::DragOrigin origin;
            origin.id = *id;
            origin.step = writtenStep(editor.score(), *note);
            if (note->position())
                origin.string = note->position()->string;
            origin.start = start;
            // Must come before dragNote, which reads the origin back through `dragging()` without
            // checking it.
            editor.beginNoteDrag(origin);
            dragNote(editor, line, current);
            return;
        }
    }
    std::set<Uuid> inside = line.notesInRect(start, current);
    if (extend)
        inside.insert(editor.selection().begin(), editor.selection().end());
    editor.setSelection(std::move(inside));
}

void CanvasPointer::lineDragEnded(ScoreEditorController& editor)
{
    editor.endDrag();
}

} // namespace qv
