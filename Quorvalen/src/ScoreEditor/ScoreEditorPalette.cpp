/*
 * Turns presses on the palette and the fretboard into a new current figure or a draft edit. The
 * shown figure and tuplet are read first, a new figure is built from them, and applyFigure sends
 * it to the selected notes, or to draft_.figure when nothing is selected. Entering a note or a
 * rest first brings the write cursor to the playhead, then asks the draft for the entry.
 * toolWindows_ decides whether that entry inserts.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include "ScorePlayer/ScorePlayerControl.h"

#include <algorithm>

namespace qv {

namespace {

// The palette writes at most two dots, whatever a figure carried before.
int paletteDots(const NotatedDuration& figure)
{
    return std::clamp(figure.dots(), 0, 2);
}

} // namespace

NotatedDuration ScoreEditorController::shownFigure() const
{
    // A lone selected note shows its own figure. No selection, several notes, or a note the draft
    // has no figure for all fall back to the current figure.
    if (selection_.size() == 1)
        if (auto figure = draft_.figureOfNote(*selection_.begin()))
            return *figure;
    return draft_.figure;
}

std::optional<Tuplet> ScoreEditorController::shownTuplet() const
{
    // With a selection, an empty answer from sharedTuplet stands: the current figure's tuplet is
    // not used in its place, unlike the fallback in shownFigure.
    if (!selection_.empty())
        return draft_.sharedTuplet(selection_);
    return draft_.figure.tuplet();
}

bool ScoreEditorController::selectedRest() const
{
    const TranscribedNote* single = singleSelectedNote();
    return single != nullptr && single->isRest();
}

bool ScoreEditorController::hasPitchedSelection() const
{
    return std::any_of(score().notes.begin(), score().notes.end(), [this](const TranscribedNote& note) {
        return !note.isRest() && selection_.contains(note.id());
    });
}

void ScoreEditorController::applyFigure(const NotatedDuration& figure)
{
    if (selection_.empty()) {
        draft_.figure = figure;
        publish();
        return;
    }
    // The edit works on a copy of the ids, so the set stays the same whatever happens to
    // selection_ while it runs.
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.applyFigure(figure, ids); });
}

void ScoreEditorController::chooseFigure(RhythmicValue value)
{
    const NotatedDuration shown = shownFigure();
    applyFigure(NotatedDuration(value, paletteDots(shown), shown.tuplet()));
}

void ScoreEditorController::toggleDots(int count)
{
    const NotatedDuration shown = shownFigure();
    // Pressing the count already shown removes the dots: with one dot shown, 1 gives 0 and 2 gives
    // 2.
    applyFigure(NotatedDuration(shown.value(), shown.dots() == count ? 0 : count, shown.tuplet()));
}

void ScoreEditorController::chooseRest(RhythmicValue value)
{
    // A selected rest changes its value in place; in any other case, a selected pitched note
    // included, a new rest is entered.
    if (selectedRest()) {
        const NotatedDuration shown = shownFigure();
        applyFigure(NotatedDuration(value, paletteDots(shown), shown.tuplet()));
        return;
    }
    // Dots and tuplet come from the current figure, not from shownFigure(), so those of a selected
    // pitched note do not pass to the rest. The figure must be set before enterRest, which is
    // given only the insert flag.
    draft_.figure = NotatedDuration(value, paletteDots(draft_.figure), draft_.figure.tuplet());
    syncCursorToPlayhead();
    const bool insert = toolWindows_;
    applyDraftEdit([insert](ScoreDraft& draft) { draft.enterRest(insert); });
}

void ScoreEditorController::toggleGroup(const Tuplet& tuplet)
{
    // An empty shown tuplet never equals the one pressed, so a selection without a shared tuplet
    // turns the group on.
    const bool on = shownTuplet() == tuplet;
    if (selection_.empty()) {
        const NotatedDuration shown = shownFigure();
        draft_.figure = NotatedDuration(shown.value(), paletteDots(shown),
                                        on ? std::nullopt : std::optional<Tuplet>(tuplet));
        publish();
        return;
    }
    const std::set<Uuid> ids = selection_;
    std::optional<ScoreDraft::TupletRefusal> refusal;
    runDraft([&](ScoreDraft& draft) {
        refusal = draft.setTuplet(on ? std::nullopt : std::optional<Tuplet>(tuplet), ids);
    });
    // Stored before publish(), so whatever that triggers reads the new answer; an empty result
    // also clears an earlier refusal.
    groupRefusal_ = refusal;
    publish();
}

void ScoreEditorController::toggleMute()
{
    if (const TranscribedNote* single = singleSelectedNote()) {
        if (single->isRest())
            return;
        // Both values are read before the edit, so the lambda does not go through `single` while
        // the draft is changing.
        const bool muted = !single->isMuted();
        const Uuid id = single->id();
        applyDraftEdit([&](ScoreDraft& draft) { draft.setMuted(muted, id); });
        return;
    }
    syncCursorToPlayhead();
    const std::int64_t string = entryString_;
    const bool insert = toolWindows_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.enterDeadNote(string, 0, insert); });
}

void ScoreEditorController::setEntryString(std::int64_t string)
{
    const auto strings = static_cast<std::int64_t>(score().tuning().strings.size());
    // With six strings the range is 0 to 5, so 7 becomes 5. The inner max keeps the upper bound at
    // 0 for a tuning without strings, since std::clamp needs its low bound no greater than its
    // high one.
    const std::int64_t kept = std::clamp<std::int64_t>(string, 0, std::max<std::int64_t>(strings - 1, 0));
    if (kept == entryString_)
        return;
    entryString_ = kept;
    emit changed();
}

void ScoreEditorController::fretboardTap(std::int64_t string, std::int64_t fret)
{
    entryString_ = string;
    std::optional<Uuid> placed;
    // One selected note is moved to the tapped position; with none or several selected, a new note
    // is entered instead.
    if (selection_.size() == 1) {
        const Uuid id = *selection_.begin();
        applyDraftEdit([&](ScoreDraft& draft) { draft.setNotePosition(string, fret, id); });
        placed = id;
    } else {
        syncCursorToPlayhead();
        const bool insert = toolWindows_;
        applyDraftEdit([&](ScoreDraft& draft) { placed = draft.enterNote(string, fret, insert); });
    }
    previewNoteWithID(placed);
}

std::string_view ScoreEditorController::fretboardLabelKey() const
{
    if (selection_.size() != 1)
        return "scores.place";
    return selectedRest() ? "scores.replace" : "scores.retune";
}

void ScoreEditorController::previewNoteWithID(const std::optional<Uuid>& id)
{
    // The shared player belongs to whichever window plays: a note entered here must not
    // sound over another window's score.
    if (!id || player_ == nullptr || (player_->isPlaying() && !isPlayingThisScore()))
        return;
    // The note is looked up after the edit, so it sounds as it now stands; an id the score does
    // not hold plays nothing.
    const auto& notes = score().notes;
    const auto found = std::find_if(notes.begin(), notes.end(),
                                    [&](const TranscribedNote& note) { return note.id() == *id; });
    if (found != notes.end())
        player_->previewNote(*found);
}

} // namespace qv
