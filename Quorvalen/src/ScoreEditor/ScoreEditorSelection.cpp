// The editor's note and measure selections and the shared clipboard.
#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePlayer/ScorePlayerControl.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <algorithm>

namespace qv {

void ScoreEditorController::setSelection(std::set<Uuid> selection)
{
    // The set is taken by value and moved in, so selectAll can hand over its own without a copy. A
    // refused group concerned the earlier selection and is dropped with it.
    selection_ = std::move(selection);
    groupRefusal_.reset();
    publish();
}

std::set<Uuid> ScoreEditorController::notesInMeasures(MeasureRange range) const
{
    std::set<Uuid> ids;
    for (const TranscribedNote& note : score().notes) {
        const std::int64_t measure = measureAt(note.onset());
        // Both ends count: a range of 2 to 4 takes three measures. Only the onset decides, so a
        // note begun in measure 1 and held into 2 is left out.
        if (measure >= range.lower && measure <= range.upper)
            ids.insert(note.id());
    }
    return ids;
}

void ScoreEditorController::pickMeasure(std::int64_t measure, bool extend)
{
    MeasureRange range{measure, measure};
    // Extending joins the old range and the new measure and never shrinks it: from 3 to 5, picking
    // 8 gives 3 to 8, and picking 4 changes nothing. Without extend, picking the only selected
    // measure again clears the selection.
    if (extend && measureSelection_) {
        range = {std::min(measure, measureSelection_->lower), std::max(measure, measureSelection_->upper)};
    } else if (measureSelection_ && *measureSelection_ == range) {
        selection_.clear();
        measureSelection_.reset();
        publish();
        return;
    }
    selection_ = notesInMeasures(range);
    measureSelection_ = range;
    publish();
}

MeasureRange ScoreEditorController::targetMeasures() const
{
    // The picked measures win, then the span of the selected notes, then the measure of the write
    // cursor.
    if (measureSelection_)
        return *measureSelection_;
    // Written as a negation so that NaN is caught too, which a test for `<= 0` would let through.
    if (!(measureSeconds() > 0))
        return {1, 1};
    std::optional<double> first;
    std::optional<double> last;
    for (const TranscribedNote& note : score().notes) {
        if (!selection_.contains(note.id()))
            continue;
        // The first selected note found stands in for the missing bound. Onsets 4.0 then 1.5 end
        // as 1.5 and 4.0, whatever the order of the notes.
        first = std::min(first.value_or(note.onset()), note.onset());
        last = std::max(last.value_or(note.onset()), note.onset());
    }
    if (first)
        return {measureAt(*first), measureAt(*last)};
    const std::int64_t cursor = measureAt(writeCursor());
    return {cursor, cursor};
}

void ScoreEditorController::clearSelection()
{
    selection_.clear();
    publish();
}

void ScoreEditorController::deselectAll()
{
    selection_.clear();
    // Here a refused group is forgotten too, whereas clearSelection leaves it in place.
    groupRefusal_.reset();
    publish();
}

void ScoreEditorController::selectAll()
{
    std::set<Uuid> all;
    for (const TranscribedNote& note : score().notes)
        all.insert(note.id());
    setSelection(std::move(all));
}

void ScoreEditorController::nudgeSelection(std::int64_t places)
{
    if (selection_.size() != 1)
        return;
    const Uuid id = *selection_.begin();
    applyDraftEdit([&](ScoreDraft& draft) { draft.moveNoteBy(id, places); });
}

void ScoreEditorController::stepSelection(int direction)
{
    std::vector<const TranscribedNote*> notes;
    for (const TranscribedNote& note : score().notes)
        notes.push_back(&note);
    if (notes.empty())
        return;
    // A stable sort keeps notes of equal onset in score order, so stepping through a chord visits
    // its notes one by one in a fixed order.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const auto* a, const auto* b) { return a->onset() < b->onset(); });
    const auto count = static_cast<std::int64_t>(notes.size());
    std::int64_t index = 0;
    // With several notes selected, the step starts from the smallest id in the set, which need not
    // be the earliest note.
    const auto current =
        selection_.empty() ? notes.end() : std::find_if(notes.begin(), notes.end(), [&](const auto* note) {
            return note->id() == *selection_.begin();
        });
    if (current != notes.end()) {
        index = std::clamp<std::int64_t>((current - notes.begin()) + direction, 0, count - 1);
    } else if (direction < 0) {
        // From where the cursor is shown: the playhead once a click placed it there
        // (docs/decisions/0005).
        const double cursor = shownTime();
        // The tolerance keeps a note lying at the cursor out of the backward search, while the
        // forward search below accepts it.
        const auto before = std::find_if(notes.rbegin(), notes.rend(), [cursor](const auto* note) {
            return note->onset() < cursor - 1e-9;
        });
        // The reverse distance is turned back into an index: with five notes and the third one
        // found, the distance is 2 and 5 - 1 - 2 gives 2. With nothing earlier, the first note is
        // taken.
        index = before == notes.rend() ? 0 : count - 1 - (before - notes.rbegin());
    } else {
        const double cursor = shownTime();
        const auto after = std::find_if(notes.begin(), notes.end(), [cursor](const auto* note) {
            return note->onset() >= cursor - 1e-9;
        });
        index = after == notes.end() ? count - 1 : after - notes.begin();
    }
    const TranscribedNote& chosen = *notes[static_cast<std::size_t>(index)];
    const double onset = chosen.onset();
    // The step leaves one note selected. The cursor follows to its onset only when nothing is
    // playing; during playback the new selection is just published.
    selection_ = {chosen.id()};
    groupRefusal_.reset();
    emit scoreFocusRequested();
    if (!isPlaying())
        placeCursor(onset);
    else
        publish();
}

void ScoreEditorController::shiftSelectionPitch(int direction)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.shiftSteps(ids, direction); });
}

void ScoreEditorController::copySelection()
{
    std::vector<TranscribedNote> copied;
    for (const TranscribedNote& note : score().notes) {
        if (selection_.contains(note.id()))
            copied.push_back(note);
    }
    // An empty copy leaves the shared clipboard as it was.
    if (copied.empty())
        return;
    std::stable_sort(copied.begin(), copied.end(), [](const TranscribedNote& a, const TranscribedNote& b) {
        return a.onset() < b.onset();
    });
    clipboard_.setNotes(std::move(copied));
}

void ScoreEditorController::cutSelection()
{
    if (selection_.empty())
        return;
    // The copy reads the selected notes from the score, so it has to run before they are deleted.
    copySelection();
    deleteSelection();
}

void ScoreEditorController::syncCursorToPlayhead()
{
    if (!transport_.showsPlayhead)
        return;
    // The playhead counts time in played order, the draft's cursor in written order, hence the
    // conversion.
    const double written = ScorePlayedOrder(score()).writtenTime(transport_.playhead);
    draft_.placeCursor(written);
}

void ScoreEditorController::pasteClipboard()
{
    if (clipboard_.notes().empty())
        return;
    syncCursorToPlayhead();
    std::vector<Uuid> ids;
    const std::vector<TranscribedNote> notes = clipboard_.notes();
    runDraft([&](ScoreDraft& draft) { ids = draft.paste(notes); });
    // The pasted notes become the selection before publish(), so that it goes out with both
    // changes in place.
    selection_ = std::set<Uuid>(ids.begin(), ids.end());
    groupRefusal_.reset();
    publish();
}

} // namespace qv
