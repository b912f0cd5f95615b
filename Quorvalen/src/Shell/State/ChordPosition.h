#pragma once

#include <vector>

namespace qv {

// One note of a chord position: a string (index in the tuning, 0 = highest
// sounding) and a fret (0 = open).
struct FretPlacement {
    int string = 0;
    int fret = 0;
    bool operator==(const FretPlacement&) const = default;
};

// One playable position of a chord on adjacent strings: the bass note first, then
// one note on each next higher string. `id` is its 1-based rank among the
// positions of its chord.
struct ChordPosition {
    int id = 0;
    std::vector<FretPlacement> placements;
    bool operator==(const ChordPosition&) const = default;
};

} // namespace qv
