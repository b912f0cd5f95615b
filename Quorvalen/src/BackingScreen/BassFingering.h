#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include "QuorvalenModels/Theory/Tuning.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// Where to play a run of bass notes: one string and fret per note (none when no string
// reaches it within `maxFret`), each note chosen close to the one before, the first around
// the fourth fret. The open strings are built upward from the lowest string's pitch class,
// from B0 or C1 up; a stored open-note list of the tuning is not used. [any thread]
std::vector<std::optional<BassPosition>> bassFingerings(const std::vector<std::int64_t>& notes,
                                                        const Tuning& tuning, int maxFret);

} // namespace qv
