/*
 * Enters notes, rests and dead notes at the cursor, deletes backwards from it and moves single
 * notes to another string or fret. Entry builds a note as long as the current figure, then either
 * pushes later notes back or clears the span it will occupy, and finally sorts the list and puts
 * the cursor behind the new note, ready for the next one. Positions are checked against the tuning
 * before history is recorded, so a refused one changes nothing.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double boundaryTolerance = 1e-6;
constexpr double shiftTolerance = 1e-9;

// The open note of `string` when the string and fret are on the tuning.
std::optional<std::int64_t> pitchAt(const Tuning& tuning, std::int64_t string, std::int64_t fret)
{
    const std::vector<int> open = tuning.openNotes();
    if (string < 0 || string >= static_cast<std::int64_t>(open.size()) || fret < 0) {
        return std::nullopt;
    }
    // Each fret adds a semitone: an open string of 40 with fret 3 gives 43.
    return open[static_cast<std::size_t>(string)] + fret;
}

} // namespace

std::optional<Uuid> ScoreDraft::enterNote(std::int64_t string, std::int64_t fret, bool insert)
{
    if (!pitchAt(score.tuning(), string, fret)) {
        return std::nullopt;
    }
    return enter(TabPosition{string, fret}, insert);
}

Uuid ScoreDraft::enterRest(bool insert)
{
    // The dereference relies on enter returning an id on its every path.
    return *enter(std::nullopt, insert);
}

// A missing position means a rest. A given one must already have passed pitchAt, because its
// result is dereferenced here without a check.
std::optional<Uuid> ScoreDraft::enter(std::optional<TabPosition> position, bool insert)
{
    if (insert) {
        // Inserting in the middle of a note would leave that note in place, overlapping the new
        // one. Moved to its start, the cursor makes the whole note shift.
        snapCursorToNoteStart();
    }
    const double start = cursor;
    const double length = figureDuration();
    TranscribedNote::Fields f;
    f.id = Uuid::random();
    f.onset = start;
    f.duration = length;
    f.confidence = 1;
    // A note keeps the tuplet of its figure as a rest does: its length alone would not say
    // which bracket it is written under.
    f.tuplet = figure.tuplet();
    if (position) {
        f.midiNote = *pitchAt(score.tuning(), position->string, position->fret);
        f.velocity = velocity;
        f.position = position;
    } else {
        f.midiNote = TranscribedNote::restPitch;
        f.velocity = 0;
        f.isRest = true;
    }
    // Kept apart because `f` is moved into the list before the id is returned.
    const Uuid id = f.id;
    recordHistory();
    if (insert) {
        for (TranscribedNote& note : score.notes) {
            if (note.onset() >= start - shiftTolerance) {
                note = note.updating({.onset = note.onset() + length});
            }
        }
    } else {
        clearSpan(start, length);
    }
    score.notes.emplace_back(std::move(f));
    sortNotesByOnset();
    cursor = start + length;
    stamp();
    return id;
}

std::optional<Uuid> ScoreDraft::enterDeadNote(std::int64_t string, std::int64_t fret, bool insert)
{
    const auto id = enterNote(string, fret, insert);
    if (id) {
        // Looked up by id, since sorting may have placed the new note anywhere. enterNote has
        // already recorded history, so entry and muting are undone together.
        const auto note = std::find_if(score.notes.begin(), score.notes.end(),
                                       [&](const TranscribedNote& n) { return n.id() == *id; });
        if (note != score.notes.end()) {
            *note = note->withMuted(true);
        }
    }
    return id;
}

void ScoreDraft::snapCursorToNoteStart()
{
    const auto containing =
        std::find_if(score.notes.begin(), score.notes.end(), [this](const TranscribedNote& n) {
            // Strictly inside on both sides: a cursor on a note's edge stays where it is.
            return n.onset() < cursor - boundaryTolerance && n.endTime() > cursor + boundaryTolerance;
        });
    if (containing != score.notes.end()) {
        cursor = containing->onset();
    }
}

// Empties a time span without moving what lies outside it. For a span from 0.5 s to 1.0 s, a note
// from 0 s to 2.0 s is cut to end at 0.5 s, and a rest fills 1.0 s to 2.0 s.
void ScoreDraft::clearSpan(double start, double length)
{
    const double end = start + length;
    std::vector<TranscribedNote> kept;
    // One more than before, as a note reaching beyond both ends of the span leaves two pieces.
    kept.reserve(score.notes.size() + 1);
    for (const TranscribedNote& note : score.notes) {
        if (note.endTime() <= start + boundaryTolerance || note.onset() >= end - boundaryTolerance) {
            kept.push_back(note);
            continue;
        }
        if (note.onset() < start - boundaryTolerance) {
            kept.push_back(note.withDuration(start - note.onset()));
        }
        if (note.endTime() > end + boundaryTolerance) {
            kept.push_back(TranscribedNote::rest(end, note.endTime() - end));
        }
    }
    score.notes = std::move(kept);
}

std::optional<TranscribedNote> ScoreDraft::noteBeforeCursor() const
{
    const auto found =
        std::find_if(score.notes.rbegin(), score.notes.rend(),
                     [this](const TranscribedNote& n) { return n.endTime() <= cursor + boundaryTolerance; });
    return found != score.notes.rend() ? std::optional(*found) : std::nullopt;
}

void ScoreDraft::deleteBackward()
{
    recordHistory();
    const auto before = noteBeforeCursor();
    // Only an entry ending right at the cursor is deleted, and later notes keep their onsets.
    // Otherwise the cursor just steps back one figure, not below 0.
    if (before && std::fabs(before->endTime() - cursor) < boundaryTolerance) {
        std::erase_if(score.notes, [&](const TranscribedNote& n) { return n.id() == before->id(); });
        cursor = before->onset();
    } else {
        cursor = std::max(0.0, cursor - figureDuration());
    }
    stamp();
}

void ScoreDraft::setNotePosition(std::int64_t string, std::int64_t fret, const Uuid& id)
{
    const auto pitch = pitchAt(score.tuning(), string, fret);
    if (!pitch) {
        return;
    }
    const auto note = std::find_if(score.notes.begin(), score.notes.end(),
                                   [&](const TranscribedNote& n) { return n.id() == id; });
    if (note == score.notes.end()) {
        return;
    }
    const std::size_t index = static_cast<std::size_t>(note - score.notes.begin());
    recordHistory();
    TranscribedNote& target = score.notes[index];
    // Clearing the rest flag lets a rest become a sounding note with the same onset and length.
    target = target.updating({.midiNote = *pitch, .position = TabPosition{string, fret}, .isRest = false});
    stamp();
}

} // namespace qv
