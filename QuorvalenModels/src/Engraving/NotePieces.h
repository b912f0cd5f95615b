#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <optional>

namespace qv {

/// A piece of a note cut at a bar or system line: same pitch, mute, position, velocity
/// and confidence, never a rest, and none of the marks that belong to the note's start.
inline TranscribedNote notePiece(const TranscribedNote& note, const Uuid& id, double onset, double duration,
                                 std::optional<Tuplet> tuplet)
{
    TranscribedNote::Fields fields;
    fields.id = id;
    fields.midiNote = note.midiNote();
    fields.cents = note.cents();
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = note.velocity();
    fields.confidence = note.confidence();
    fields.isMuted = note.isMuted();
    fields.position = note.position();
    fields.tuplet = std::move(tuplet);
    return TranscribedNote(std::move(fields));
}

} // namespace qv
