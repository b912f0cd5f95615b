#pragma once

#include "Shell/Localization/Localizer.h"

#include <QuorvalenModels/Score/KeySignature.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What the chord chooser offers for a song key: the names of the twelve roots and tonics in
// the language's naming, the key's diatonic seventh chords, and every chord quality on a
// chosen root, each as the symbol text a pick hands over and a chart stores ("B♭7" in every
// language; the buttons name it "B♭7" in French). [any thread; the names on the main thread
// with the shared localizer]
namespace chordchooser {

inline constexpr std::string_view noChord = "N.C.";
inline constexpr std::array<std::string_view, 7> degreeNumerals{"I", "II", "III", "IV", "V", "VI", "VII"};

int tonicPitchClass(const KeySignature& key);
// The key with the fewest accidentals on the tonic in the mode.
KeySignature simplestKey(int pitchClass, bool minor);
// The parallel key: same tonic, other mode.
KeySignature toggledMode(const KeySignature& key);
// Root names: flats in a key with flats, else sharps.
std::vector<std::string> rootNames(const KeySignature& key);
// Tonic names as the simplest key on each spells them, in the key's mode.
std::vector<std::string> tonicNames(bool minor);
// The diatonic seventh chords in degree order; empty when the key's scale cannot be built.
std::vector<std::string> suggestions(const KeySignature& key);
// The chord of every catalogued quality on the root, in catalogue order.
std::vector<std::string> qualities(int root, const KeySignature& key);
// How a button names a stored chord: "B♭7"; N.C. as it is.
std::string shownChord(std::string_view symbol);
// One text per beat: the chord starting there as a button names it, or a middle dot.
std::vector<std::string> beatTexts(const std::vector<std::optional<std::string>>& beats);

} // namespace chordchooser
} // namespace qv
