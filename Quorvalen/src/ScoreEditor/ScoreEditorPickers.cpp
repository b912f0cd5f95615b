/*
 * Tells the pickers what the selected notes have in common and writes their choices back. The
 * reading methods gather the selected notes without the rests and reduce them to one value,
 * computed afresh at each call. The apply methods for techniques, articulations, bends and
 * dynamics hand the whole selection, rests included, to one draft operation. Key, tuning, time
 * signature and header choices leave the selection aside.
 */
#include "ScoreEditor/ScoreEditorController.h"

#include <algorithm>

namespace qv {

namespace {

// The pointers aim into score.notes, so the list must be used before those notes change. It keeps
// the score's order, on which selectionDynamic relies.
std::vector<const TranscribedNote*> selectedSoundingNotes(const Score& score, const std::set<Uuid>& selection)
{
    std::vector<const TranscribedNote*> notes;
    for (const TranscribedNote& note : score.notes)
        if (!note.isRest() && selection.contains(note.id()))
            notes.push_back(&note);
    return notes;
}

// The value every note shares, else `mixed` (also without notes).
template <typename Value, typename Read>
Value sharedValue(const std::vector<const TranscribedNote*>& notes, Read read, Value mixed)
{
    // Must come first: front() on an empty vector is undefined.
    if (notes.empty())
        return mixed;
    const Value first = read(*notes.front());
    const bool same = std::all_of(notes.begin(), notes.end(),
                                  [&](const TranscribedNote* note) { return read(*note) == first; });
    // `mixed` is also what comes back when the notes all share that very value, so a caller cannot
    // tell the two cases apart.
    return same ? first : mixed;
}

} // namespace

PlayingTechniques ScoreEditorController::commonTechniques() const
{
    const auto notes = selectedSoundingNotes(score(), selection_);
    if (notes.empty())
        return {};
    // Starts from the first note's bits and keeps those every other note has too: 011 and 110
    // leave 010. Starting from 0 would always give 0.
    std::int64_t raw = notes.front()->techniques().rawValue();
    for (const TranscribedNote* note : notes)
        raw &= note->techniques().rawValue();
    return PlayingTechniques(raw);
}

Articulation ScoreEditorController::commonArticulation() const
{
    return sharedValue(
        selectedSoundingNotes(score(), selection_),
        [](const TranscribedNote& note) { return note.articulation(); }, Articulation::plain());
}

std::optional<Bend> ScoreEditorController::commonBend() const
{
    return sharedValue(
        selectedSoundingNotes(score(), selection_), [](const TranscribedNote& note) { return note.bend(); },
        std::optional<Bend>());
}

std::optional<Dynamic> ScoreEditorController::selectionDynamic() const
{
    const auto notes = selectedSoundingNotes(score(), selection_);
    // The first sounding note in score order gives the answer; the others are not compared with
    // it.
    return notes.empty() ? std::nullopt : notes.front()->dynamic();
}

void ScoreEditorController::applyTechnique(PlayingTechniques technique, bool on)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setTechnique(technique, on, ids); });
}

void ScoreEditorController::applyArticulation(const Articulation& articulation)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setArticulation(articulation, ids); });
}

void ScoreEditorController::applyBend(const std::optional<Bend>& bend)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setBend(bend, ids); });
}

void ScoreEditorController::applyDynamic(const std::optional<Dynamic>& dynamic)
{
    const std::set<Uuid> ids = selection_;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setDynamic(dynamic, ids); });
}

KeySignature ScoreEditorController::shownKey() const
{
    return score().displayedKeySignature();
}

void ScoreEditorController::chooseKey(const KeySignature& key)
{
    // The picker works with the key as displayed, while the score stores it without the tuning's
    // transposition. The shift is therefore undone here: with a transposition of 2, the chosen key
    // is moved by -2.
    const KeySignature stored = key.transposed(-score().tuningTransposition());
    applyDraftEdit([&](ScoreDraft& draft) { draft.setKeySignature(stored); });
}

void ScoreEditorController::chooseTuning(const Tuning& tuning)
{
    // Tunings are compared by id alone, and picking the one in place makes no edit.
    if (tuning.id == score().tuningID)
        return;
    applyDraftEdit([&](ScoreDraft& draft) { draft.setTuning(tuning); });
}

void ScoreEditorController::chooseOpeningSignature(const TimeSignature& signature)
{
    applyDraftEdit([&](ScoreDraft& draft) { draft.setTimeSignature(signature); });
}

void ScoreEditorController::applyTimeSignature(const TimeSignature& signature, std::int64_t measure)
{
    applyDraftEdit([&](ScoreDraft& draft) { draft.setSignatureChange(signature, measure); });
}

void ScoreEditorController::commitHeader(const QString& title, const ScoreCredits& credits)
{
    // The title goes through rename, which also updates the library for a score it holds, and an
    // unchanged title skips that. The credits follow as a draft operation of their own.
    if (title.toStdString() != score().title)
        rename(title);
    applyDraftEdit([&](ScoreDraft& draft) { draft.setCredits(credits); });
}

} // namespace qv
