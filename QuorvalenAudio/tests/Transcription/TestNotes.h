#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>

namespace qv::takes {

/// A detected note of the tests: `midi` from `onset` for `duration` seconds at `velocity`.
inline TranscribedNote testNote(std::int64_t midi, double onset, double duration, float velocity = 0.5f)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = velocity;
    return TranscribedNote(fields);
}

} // namespace qv::takes
