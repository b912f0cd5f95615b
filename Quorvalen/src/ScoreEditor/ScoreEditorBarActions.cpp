/*
 * Answers the editor's bar. Transport and cursor commands change transport_ or draft_ and then
 * tell listeners, while statusLine() and savedState() only read what the editor holds and turn it
 * into words or a state. The player is optional, so commands that use it check player_ first.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include "Notation/MusicTermNames.h"
#include "ScorePlayer/ScorePlayerControl.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <algorithm>

namespace qv {

void ScoreEditorController::rewind()
{
    if (player_ != nullptr)
        player_->stop();
    // Back to the start of the region when one is set, else to 0; this happens without a player
    // too.
    transport_.playhead = transport_.region ? transport_.region->start : 0;
    transport_.showsPlayhead = true;
    emit changed();
}

void ScoreEditorController::toggleLoop()
{
    if (player_ == nullptr)
        return;
    // The loop is toggled against the score in played order, not the written one, so order has to
    // live until the call returns.
    const ScorePlayedOrder order(score());
    transport_.toggleLooping(order.score(), *player_);
    emit changed();
}

// The steps start from the cursor the canvas shows, which a click may have moved.
void ScoreEditorController::stepCursorBack()
{
    syncCursorToPlayhead();
    draft_.moveCursor(-1);
    publish();
}

void ScoreEditorController::stepCursorForward()
{
    syncCursorToPlayhead();
    draft_.moveCursor(1);
    publish();
}

void ScoreEditorController::moveCursorToEnd()
{
    applyDraftEdit([](ScoreDraft& draft) { draft.moveCursorToEnd(); });
}

ScoreEditorController::StatusLine ScoreEditorController::statusLine() const
{
    if (const TranscribedNote* single = singleSelectedNote()) {
        QString name;
        // A selected rest is named by its figure when the draft has one for it, else by the plain
        // word for a rest.
        if (!single->isRest())
            name = QString::fromStdString(NoteNaming::pitchName(static_cast<int>(single->midiNote())));
        else if (const auto figure = draft_.figureOfNote(single->id()))
            name = QString::fromStdString(MusicTermNames::durationName(*figure, true));
        else
            name = localized("scores.rest");
        return {localizedFormat("scores.editing", {name.toStdString()}), true, true};
    }
    // A lone selected id for which no single note was found passes both tests and reads as the
    // cursor.
    if (selection_.size() >= 2)
        return {QString::fromStdString(
                    localizedCount("scores.selected", static_cast<std::int64_t>(selection_.size()))),
                true, true};
    const auto [measure, beat] = draft_.positionAt(writeCursor());
    return {localizedFormat("scores.cursor", {measure, decimalText(beat, 2).toStdString()}), false, false};
}

void ScoreEditorController::setTempo(double bpm)
{
    // A bpm of 5 becomes 20 and 1000 becomes 400; the score's current signature is handed back
    // with the new tempo.
    const double clamped = std::clamp(bpm, 20.0, 400.0);
    const TimeSignature signature = score().tempo.signature();
    applyDraftEdit([&](ScoreDraft& draft) { draft.setTempo(clamped, signature); });
}

ScoreEditorController::SavedState ScoreEditorController::savedState() const
{
    // Only this editor's own failure: another editor's failed save says nothing of this one.
    if (errorText_)
        return SavedState::failed;
    // Asked before emptiness: a score just emptied but not yet saved is modified, not none.
    if (hasUnsavedChanges())
        return SavedState::modified;
    return score().isEmpty() ? SavedState::none : SavedState::saved;
}

void ScoreEditorController::clearStatusSelection()
{
    if (singleSelectedNote())
        clearSelection();
    else
        deselectAll();
}

} // namespace qv
