#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"

#include <optional>
#include <vector>

namespace qv {

/// Turns a chord into the notes the keyboard plays: which pitch classes (rootless when the
/// chord has a third and a seventh), then a close-position stack in the keys register that
/// moves least from the previous voicing. Stateless; the caller keeps the previous voicing.
namespace KeysVoicer {

/// The keys register, inclusive: every voicing's lowest and highest note lie in it.
inline constexpr int lowestNote = 50;
inline constexpr int highestNote = 74;
/// Where the mean of a voicing without a predecessor is aimed.
inline constexpr int firstCentre = 62;

/// At most `voices` distinct pitch classes of the chord, in playing priority. [any thread]
std::vector<int> pitchClasses(const ChordTones& tones, int voices);

/// An ascending close-position voicing of `pitchClasses` inside the register; empty only for
/// an empty list. [any thread]
std::vector<int> voice(const std::vector<int>& pitchClasses, const std::optional<std::vector<int>>& previous);

/// What semitone rubs cost an ascending voicing; worse at the bottom and below middle C.
/// [any thread]
double clashCost(const std::vector<int>& notes);

} // namespace KeysVoicer

} // namespace qv
