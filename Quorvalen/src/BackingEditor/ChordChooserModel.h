#pragma once

#include <MusicTheory/NotationSystem.h>
#include <QuorvalenModels/Score/KeySignature.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What the chord chooser offers for a song key: the names of the twelve roots and tonics in
// a notation system, the key's diatonic seventh chords, and every chord quality on a chosen
// root, each chord as the symbol text a pick hands over (in letters, as charts store them).
// [any thread]
namespace chordchooser {

inline constexpr std::string_view noChord = "N.C.";
inline constexpr std::array<std::string_view, 7> degreeNumerals{"I", "II", "III", "IV", "V", "VI", "VII"};

int tonicPitchClass(const KeySignature& key);
// The key with the fewest accidentals on the tonic in the mode.
KeySignature simplestKey(int pitchClass, bool minor);
// The parallel key: same tonic, other mode.
KeySignature toggledMode(const KeySignature& key);
// Root names: flats in a key with flats, else sharps.
std::vector<std::string> rootNames(const KeySignature& key, NotationSystem system = NotationSystem::anglo);
// Tonic names as the simplest key on each spells them, in the key's mode.
std::vector<std::string> tonicNames(bool minor, NotationSystem system = NotationSystem::anglo);
// The diatonic seventh chords in degree order; empty when the key's scale cannot be built.
std::vector<std::string> suggestions(const KeySignature& key);
// The chord of every catalogued quality on the root, in catalogue order.
std::vector<std::string> qualities(int root, const KeySignature& key);
// One text per beat: the chord starting there, or a middle dot.
std::vector<std::string> beatTexts(const std::vector<std::optional<std::string>>& beats);

} // namespace chordchooser
} // namespace qv
