/*
 * Edits run as functions on the draft through runDraft, which tells by the revision number whether
 * anything changed. publish then compares the draft and the selection with what was last
 * published, brings the playhead and the measure selection into line, and signals the change. The
 * transport counts played time and the draft's cursor written time, so ScorePlayedOrder converts
 * wherever the two meet.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include "ScoreEditor/ScoreClipboard.h"
#include "ScorePlayer/ScorePlayerControl.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

NotatedDuration quarterFigure()
{
    return NotatedDuration(RhythmicValue::quarter, 0, std::nullopt);
}

// A new written score: empty, titled by default, 90 beats per minute in 4/4, C major.
Score makeNewScore(const Uuid& id, Timestamp now)
{
    ScoreContent content;
    // The title is stored as text, so it stays as it is when the language changes later.
    content.title = localized("scores.default.written").toStdString();
    content.tuningID = Tuning::standard().id;
    content.tempo = Tempo(90, TimeSignature());
    content.origin = ScoreContent::Origin::written;
    content.created = now;
    content.modified = now;
    return Score(id, std::move(content));
}

} // namespace

// The published copies are read from draft_ and selection_, so those must stay declared before
// them in the class: members are initialised in declaration order. The selection parameter is
// already moved from by then.
ScoreEditorController::ScoreEditorController(Services services, std::optional<Score> score,
                                             std::optional<Uuid> newID, std::set<Uuid> selection,
                                             bool askForStrings, bool toolWindows, QObject* parent)
    : QObject(parent), library_(services.library), clipboard_(services.clipboard), player_(services.player),
      draft_(score ? *score : makeNewScore(newID.value_or(Uuid::random()), services.library.now()),
             quarterFigure()),
      selection_(std::move(selection)), choosingStrings_(!score && askForStrings), toolWindows_(toolWindows),
      inLibrary_(score.has_value()), publishedRevision_(draft_.revision), publishedCursor_(draft_.cursor),
      publishedSelection_(selection_)
{
    // A fresh draft starts at revision 0, so an opened score counts as saved; a new one has no
    // saved revision.
    if (score)
        savedRevision_ = 0;
    connect(&library_, &ScoreLibrary::changed, this, &ScoreEditorController::libraryChanged);
    // A clipboard change is passed straight on, without publish, so it cannot hide the playhead or
    // drop a measure selection.
    connect(&clipboard_, &ScoreClipboard::changed, this, &ScoreEditorController::changed);
}

bool ScoreEditorController::isPlaying() const
{
    return player_ != nullptr && player_->isPlaying();
}

bool ScoreEditorController::isPlayingThisScore() const
{
    return isPlaying() && player_->playingScore() == score().id();
}

void ScoreEditorController::publish()
{
    // Both comparisons need the old published values, so they come before the copies below are
    // renewed.
    if (draft_.revision != publishedRevision_ || draft_.cursor != publishedCursor_)
        transport_.showsPlayhead = false;
    if (selection_ != publishedSelection_ && measureSelection_
        && notesInMeasures(*measureSelection_) != selection_)
        measureSelection_.reset();
    // The copies are renewed before the signal, so a slot that calls back into publish compares
    // with the current state.
    publishedRevision_ = draft_.revision;
    publishedCursor_ = draft_.cursor;
    publishedSelection_ = selection_;
    emit changed();
}

void ScoreEditorController::succeeded()
{
    // The library's error text is cleared only when this editor holds an error itself, so a
    // success here does not wipe a message raised elsewhere.
    if (errorText_) {
        errorText_.reset();
        library_.setErrorText(std::nullopt);
    }
}

bool ScoreEditorController::runDraft(const std::function<void(ScoreDraft&)>& operation)
{
    const std::int64_t before = draft_.revision;
    operation(draft_);
    if (draft_.revision == before)
        return false;
    succeeded();
    return true;
}

void ScoreEditorController::applyDraftEdit(const std::function<void(ScoreDraft&)>& operation)
{
    // The result is ignored on purpose: an operation that leaves the revision alone may still have
    // moved the cursor, and callers may have changed the selection beforehand.
    runDraft(operation);
    publish();
}

void ScoreEditorController::undo()
{
    applyDraftEdit([](ScoreDraft& draft) { draft.undo(); });
}

void ScoreEditorController::redo()
{
    applyDraftEdit([](ScoreDraft& draft) { draft.redo(); });
}

void ScoreEditorController::deleteSelection()
{
    // The ids are copied because the selection is emptied before the edit; listeners then never
    // see deleted notes selected. With nothing selected, the edit deletes backward from the cursor
    // instead.
    const std::set<Uuid> ids = selection_;
    if (!ids.empty())
        selection_.clear();
    groupRefusal_.reset();
    applyDraftEdit([&ids](ScoreDraft& draft) {
        if (ids.empty())
            draft.deleteBackward();
        else
            draft.deleteNotes(ids, true);
    });
}

void ScoreEditorController::deleteSelectedNote(Uuid id, bool closingGap)
{
    selection_.clear();
    applyDraftEdit([&](ScoreDraft& draft) { draft.deleteNote(id, closingGap); });
}

double ScoreEditorController::measureSeconds() const
{
    return score().tempo.secondsPerMeasure();
}

std::int64_t ScoreEditorController::measureAt(double time) const
{
    if (!score().signatureChanges.empty())
        return score().measureMap().measureAtTime(time);
    const double length = measureSeconds();
    // Written this way round, the test also catches a length that is not a number.
    if (!(length > 0))
        return 1;
    // Measures count from 1. At 90 beats per minute in 4/4 a measure lasts 2.667 s; a barline at
    // 5.333 s may divide to 1.9999999999, and the small addition still puts it in measure 3, not
    // 2.
    return static_cast<std::int64_t>(std::floor(time / length + 1e-9)) + 1;
}

std::int64_t ScoreEditorController::measureCount() const
{
    const double length = measureSeconds();
    if (!(length > 0))
        return 1;
    if (!score().signatureChanges.empty())
        return std::max<std::int64_t>(score().measureCount(), 1);
    // Here the tolerance is subtracted, so a score ending on a barline gains no extra measure: a
    // quotient of 3.0000000001 gives 3, while 3.04 gives 4. An empty score still has one measure.
    return std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(score().endTime() / length - 1e-9)), 1);
}

const TranscribedNote* ScoreEditorController::singleSelectedNote() const
{
    if (selection_.size() != 1)
        return nullptr;
    const auto& notes = score().notes;
    const auto found = std::find_if(notes.begin(), notes.end(), [&](const TranscribedNote& note) {
        return note.id() == *selection_.begin();
    });
    // The pointer leads into the draft's own notes, so it must not be kept across an edit.
    return found == notes.end() ? nullptr : &*found;
}

double ScoreEditorController::shownTime() const
{
    if (transport_.showsPlayhead)
        return ScorePlayedOrder(score()).writtenTime(transport_.playhead);
    return draft_.cursor;
}

double ScoreEditorController::writeCursor() const
{
    return transport_.showsPlayhead ? draft_.cursorFor(shownTime()) : draft_.cursor;
}

void ScoreEditorController::togglePlayback()
{
    if (player_ == nullptr)
        return;
    // The player gets the score in played order, which is why the playhead counts played time.
    const ScorePlayedOrder order(score());
    transport_.togglePlayback(order.score(), *player_);
    publish();
}

void ScoreEditorController::rewindAfterPlayback(bool playing)
{
    if (playing || player_ == nullptr)
        return;
    const ScorePlayedOrder order(score());
    // Notes left after the player's position mean it was stopped midway, and the playhead stays
    // there. Otherwise it returns to the start of the region, or to 0.
    if (transport_.hasNotesFrom(order.score(), player_->position()))
        return;
    transport_.playhead = transport_.region ? transport_.region->start : 0;
    publish();
}

void ScoreEditorController::placeCursor(double time)
{
    if (isPlaying())
        player_->stop();
    // Snapping is tried on a copy, because the draft's cursor must stay put if only the playhead
    // moves.
    ScoreDraft copy = draft_;
    const double snapped = copy.placeCursor(time);
    if (const auto played = ScorePlayedOrder(score()).firstPlayedTime(snapped)) {
        transport_.playhead = *played;
        transport_.showsPlayhead = true;
        emit changed();
        return;
    }
    // A place that is never played has no playhead time, so the write cursor itself moves there.
    draft_.placeCursor(time);
    publish();
}

void ScoreEditorController::chooseStrings(const Tuning& tuning)
{
    Score score = draft_.score;
    score.tuningID = tuning.id;
    draft_ = ScoreDraft(std::move(score), quarterFigure());
    // Entry starts on the last string, index 5 of six. The size is made signed before the
    // subtraction, so a tuning without strings gives 0 and does not wrap around.
    entryString_ = std::max<std::int64_t>(static_cast<std::int64_t>(tuning.strings.size()) - 1, 0);
    choosingStrings_ = false;
    // The new draft counts its revisions afresh; without this line publish would take the
    // restarted count for an edit and hide the playhead.
    publishedRevision_ = draft_.revision;
    publish();
}

} // namespace qv
