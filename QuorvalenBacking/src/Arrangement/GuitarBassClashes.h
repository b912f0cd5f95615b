#pragma once

#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <cstdint>
#include <vector>

namespace qv {

/// The strum without its notes a semitone or a minor ninth above a bass note starting with it
/// (less than a thirty-second note apart); unchanged when that would leave it silent. Finger
/// weights follow the notes they belong to. `bass` is sorted by tick.
GuitarStrum dropBassClashes(const GuitarStrum& strum, const std::vector<NoteEvent>& bass,
                            std::int64_t division);

} // namespace qv
