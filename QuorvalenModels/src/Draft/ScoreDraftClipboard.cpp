/*
 * Removes notes from the score and pastes copies into it, keeping later onsets and the cursor in
 * step. Deletion goes through removeAt, which either leaves a rest or pulls the following music
 * back; its callers record history once beforehand and stamp once afterwards, so a multiple
 * deletion is one undo step. Requests that would change nothing return before history is touched,
 * except clearNotes, which always records.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "QuorvalenModels/Score/NoteSequence.h"

#include <algorithm>
#include <numeric>

namespace qv {

std::optional<std::size_t> ScoreDraft::indexOf(const Uuid& id) const
{
    const auto found = std::find_if(score.notes.begin(), score.notes.end(),
                                    [&](const TranscribedNote& note) { return note.id() == id; });
    if (found == score.notes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - score.notes.begin());
}

void ScoreDraft::removeAt(std::size_t index, bool closingGap)
{
    // A copy, since the slot is overwritten or erased below while its onset and duration are still
    // needed.
    const TranscribedNote removed = score.notes[index];
    if (!closingGap) {
        // The rest takes over onset, length and tuplet, so the timing around it stays as it was.
        score.notes[index] = TranscribedNote::rest(removed.onset(), removed.duration(), removed.tuplet());
        return;
    }
    score.notes.erase(score.notes.begin() + static_cast<std::ptrdiff_t>(index));
    for (TranscribedNote& note : score.notes) {
        // Removing a 0.5 s note at 1.0 s brings the note at 1.5 s to 1.0 s. The tolerance catches
        // onsets a rounding error early.
        if (note.onset() >= removed.onset() - 1e-9) {
            note = note.updating({.onset = std::max(0.0, note.onset() - removed.duration())});
        }
    }
    if (cursor >= removed.onset() - 1e-9) {
        cursor = std::max(0.0, cursor - removed.duration());
    }
}

void ScoreDraft::deleteNote(const Uuid& id, bool closingGap)
{
    const auto index = indexOf(id);
    if (!index || (!closingGap && score.notes[*index].isRest())) {
        return;
    }
    recordHistory();
    removeAt(*index, closingGap);
    stamp();
}

std::size_t ScoreDraft::deleteNotes(const std::set<Uuid>& ids, bool closingGaps)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        if (ids.contains(score.notes[i].id()) && (closingGaps || !score.notes[i].isRest())) {
            indices.push_back(i);
        }
    }
    if (indices.empty()) {
        return 0;
    }
    recordHistory();
    // From the highest index down, because erasing an element would shift the indices still to be
    // handled after it.
    for (auto index = indices.rbegin(); index != indices.rend(); ++index) {
        removeAt(*index, closingGaps);
    }
    stamp();
    return indices.size();
}

std::vector<Uuid> ScoreDraft::paste(const std::vector<TranscribedNote>& notes)
{
    const double length =
        std::accumulate(notes.begin(), notes.end(), 0.0,
                        [](double sum, const TranscribedNote& note) { return sum + note.duration(); });
    std::vector<Uuid> ids;
    // Covers an empty list as well as notes without length.
    if (!(length > 0)) {
        return ids;
    }
    recordHistory();
    for (TranscribedNote& note : score.notes) {
        if (note.onset() >= cursor - 1e-9) {
            note = note.updating({.onset = note.onset() + length});
        }
    }
    std::vector<TranscribedNote> copies = notes;
    qv::sortNotesByOnset(copies);
    double time = cursor;
    // Copies are laid end to end and their old onsets only decide the order: lengths of 0.5 s and
    // 0.25 s pasted at 2.0 s start at 2.0 s and 2.5 s, and the cursor ends at 2.75 s.
    for (const TranscribedNote& note : copies) {
        TranscribedNote::Fields fields = note.fields();
        // A new id per copy keeps ids distinct from the source notes, even when the same notes are
        // pasted twice.
        fields.id = Uuid::random();
        fields.onset = time;
        time += note.duration();
        ids.push_back(fields.id);
        score.notes.emplace_back(std::move(fields));
    }
    sortNotesByOnset();
    cursor = time;
    stamp();
    return ids;
}

void ScoreDraft::clearNotes()
{
    recordHistory();
    score.notes.clear();
    cursor = 0;
    stamp();
}

} // namespace qv
