#pragma once

#include <optional>
#include <vector>

namespace qv {

struct Chord;

// The pitch classes a bass voicing is made from: the chord tones root first, the root's
// pitch class and the slash bass's, when there is one.
struct BassChordTones {
    int root = 0;
    std::optional<int> bass;
    std::vector<int> tones;
};

BassChordTones chordTones(const Chord& chord);

// A playable bass-register voicing: the bass between E1 and D♯2, then the chord tones
// upward, each above the previous one and not above G3, at most five notes, ascending.
// The root is left out of the upper tones when the bass already sounds it. [any thread]
std::vector<int> bassVoicing(const BassChordTones& chord);

} // namespace qv
