// Drags on the canvas: a note drag may move the note many times, and undoes in one step.
#include "ScoreEditor/ScoreEditorController.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include <algorithm>

namespace qv {

void ScoreEditorController::beginNoteDrag(DragOrigin origin)
{
    dragging_ = std::move(origin);
    // The whole draft is kept, history included, for endDrag to build the single undo step on.
    dragBase_ = draft_;
    moveRefusal_.reset();
    // The id is read from dragging_ because origin has been moved from.
    selection_ = {dragging_->id};
    groupRefusal_.reset();
    publish();
}

void ScoreEditorController::updateNoteDrag(const std::function<void(ScoreDraft&)>& operation)
{
    if (!dragging_)
        return;
    // Each move is an ordinary edit on the draft as the last move left it, so the canvas follows
    // at once.
    applyDraftEdit(operation);
}

void ScoreEditorController::setMoveRefusal(std::optional<QString> refusal)
{
    moveRefusal_ = std::move(refusal);
    emit changed();
}

void ScoreEditorController::beginMarkerDrag()
{
    draggingMarker_ = true;
}

void ScoreEditorController::endDrag()
{
    if (dragBase_ && draft_.revision != dragBase_->revision) {
        // The moves of the drag become one step: the history as it was before the drag,
        // plus the score the drag started from.
        ScoreDraft collapsed = *dragBase_;
        // The history must be recorded while collapsed still holds the starting score. If a drag
        // begins at revision 7 and three moves reach 10, one step is added but the revision stays
        // 10, so the views and the saved state still see a change.
        collapsed.recordHistory();
        collapsed.score = std::move(draft_.score);
        collapsed.cursor = draft_.cursor;
        collapsed.revision = draft_.revision;
        draft_ = std::move(collapsed);
    }
    // Marker drags end here too; they set no base, so the step above is skipped for them.
    dragBase_.reset();
    dragging_.reset();
    draggingMarker_ = false;
    publish();
}

std::optional<QString> ScoreEditorController::restringRefusal(const Uuid& id, std::int64_t string) const
{
    const auto& notes = score().notes;
    const auto note =
        std::find_if(notes.begin(), notes.end(), [&](const TranscribedNote& n) { return n.id() == id; });
    if (note == notes.end())
        return std::nullopt;
    const Tuning tuning = score().tuning();
    const std::vector<int> open = tuning.openNotes();
    const std::vector<std::string> names = NoteNaming::tuningStringNames(tuning);
    if (string < 0 || string >= static_cast<std::int64_t>(open.size())
        || string >= static_cast<std::int64_t>(names.size()))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(string);
    // This only words the refusal and does not test whether the string could play the note. Pitch
    // 62 on an open string of 64 gives -2, too low; zero or more reads as too high.
    const std::int64_t difference = note->midiNote() - open[index];
    return localizedFormat(difference < 0 ? "scores.restring.tooLow" : "scores.restring.tooHigh",
                           {NoteNaming::pitchName(static_cast<int>(note->midiNote())), names[index]});
}

} // namespace qv
