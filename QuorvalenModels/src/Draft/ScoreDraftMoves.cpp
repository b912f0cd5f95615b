/*
 * Edits a draft's notes: reordering them, shifting pitches by staff steps, choosing a string and
 * muting. The editing methods work on score.notes and share one order: check the request, call
 * recordHistory, change the score, then stamp. Keeping the checks first means a refused request
 * adds no history entry. moveNoteBy only turns an offset into a target note and leaves the work to
 * moveNote, which uses tupletRunsAreUnique to refuse an order that splits a tuplet.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "QuorvalenModels/Score/PitchSpelling.h"

#include <algorithm>

namespace qv {

namespace {

constexpr std::int64_t highestFret = 24;

} // namespace

// Walks one semitone at a time from the given pitch, upwards for positive steps, until the
// diatonic step in this key equals the target. Zero steps returns the pitch itself, as the first
// candidate already matches. The result is empty when the start lies outside 0 to 127 or the walk
// leaves that range first.
std::optional<std::int64_t> pitchShiftedBySteps(std::int64_t pitch, std::int64_t steps, std::int64_t fifths)
{
    if (pitch < 0 || pitch > 127) {
        return std::nullopt;
    }
    const std::int64_t target = PitchSpelling::diatonicStep(pitch, fifths) + steps;
    const std::int64_t direction = steps > 0 ? 1 : -1;
    for (std::int64_t candidate = pitch; candidate >= 0 && candidate <= 127; candidate += direction) {
        if (PitchSpelling::diatonicStep(candidate, fifths) == target) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Accepts the order only if each tuplet forms one unbroken run. With tuplets A and B, the order A
// A B passes, while A B A fails at the second A because A is already in seen. A note without a
// tuplet also ends the run, so A, none, A fails too.
bool tupletRunsAreUnique(const std::vector<TranscribedNote>& notes)
{
    std::vector<Tuplet> seen;
    std::optional<Tuplet> current;
    for (const TranscribedNote& note : notes) {
        const auto& tuplet = note.tuplet();
        if (tuplet && tuplet != current) {
            if (std::find(seen.begin(), seen.end(), *tuplet) != seen.end()) {
                return false;
            }
            seen.push_back(*tuplet);
        }
        current = tuplet;
    }
    return true;
}

bool ScoreDraft::moveNote(const Uuid& moved, const Uuid& target)
{
    if (moved == target) {
        return false;
    }
    const auto i = indexOf(moved);
    const auto j = indexOf(target);
    if (!i || !j) {
        return false;
    }
    std::vector<TranscribedNote> notes = score.notes;
    TranscribedNote note = notes[*i];
    notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(*i));
    // The target index was taken before the erase, so the moved note ends at the index the target
    // had. In a b c d, moving b onto d gives a c d b, and moving d onto b gives a d b c.
    notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(std::min(*j, notes.size())), std::move(note));
    if (!tupletRunsAreUnique(notes)) {
        return false;
    }
    recordHistory();
    // Notes are laid end to end from the earlier of the old and new first onsets, never below
    // zero. If the old first note began at 0.5 and the new one at 2.0, the line starts at 0.5.
    // Gaps between notes are not kept.
    double time = std::max(0.0, std::min(score.notes.front().onset(), notes.front().onset()));
    for (TranscribedNote& entry : notes) {
        entry = entry.updating({.onset = time});
        time += entry.duration();
    }
    score.notes = std::move(notes);
    stamp();
    return true;
}

bool ScoreDraft::moveNoteBy(const Uuid& id, std::int64_t offset)
{
    const auto index = indexOf(id);
    if (offset == 0 || !index) {
        return false;
    }
    // Signed arithmetic lets a move before the first note show up as a negative destination.
    const auto destination = static_cast<std::int64_t>(*index) + offset;
    if (destination < 0 || destination >= static_cast<std::int64_t>(score.notes.size())) {
        return false;
    }
    return moveNote(id, score.notes[static_cast<std::size_t>(destination)].id());
}

std::size_t ScoreDraft::shiftSteps(const std::set<Uuid>& ids, std::int64_t steps)
{
    if (steps == 0 || ids.empty()) {
        return 0;
    }
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        if (ids.contains(score.notes[i].id()) && !score.notes[i].isRest()) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        return 0;
    }
    recordHistory();
    for (std::size_t i : candidates) {
        TranscribedNote& note = score.notes[i];
        // A note whose shift has no result keeps its pitch, yet it still counts in the returned
        // number.
        if (const auto pitch = pitchShiftedBySteps(note.midiNote(), steps, score.keySignature.fifths())) {
            // The position is emptied because the old string and fret belonged to the old pitch.
            note = note.updating({.midiNote = *pitch, .position = std::optional<TabPosition>{}});
        }
    }
    stamp();
    return candidates.size();
}

bool ScoreDraft::moveToString(const Uuid& id, std::int64_t string)
{
    const std::vector<int> open = score.tuning().openNotes();
    const auto index = indexOf(id);
    if (string < 0 || string >= static_cast<std::int64_t>(open.size()) || !index
        || score.notes[*index].isRest()) {
        return false;
    }
    TranscribedNote& note = score.notes[*index];
    // The fret is the distance in semitones above the open string: note 33 on a string tuned to 28
    // gives fret 5. A negative result means the note is too low for that string.
    const std::int64_t fret = note.midiNote() - open[static_cast<std::size_t>(string)];
    if (fret < 0 || fret > highestFret) {
        return false;
    }
    const TabPosition position{string, fret};
    // Already being in place counts as success but adds no history entry.
    if (note.position() == position) {
        return true;
    }
    recordHistory();
    score.notes[*index] = score.notes[*index].withPosition(position);
    stamp();
    return true;
}

void ScoreDraft::setMuted(bool muted, const Uuid& id)
{
    const auto index = indexOf(id);
    if (!index || score.notes[*index].isMuted() == muted) {
        return;
    }
    recordHistory();
    score.notes[*index] = score.notes[*index].withMuted(muted);
    stamp();
}

} // namespace qv
