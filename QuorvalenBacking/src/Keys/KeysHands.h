#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Keys/KeysCell.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include <optional>
#include <set>
#include <vector>

namespace qv {

/// The note choices of the keys part composer, hand by hand.
namespace KeysHands {

/// The lowest note at or above the school's left-hand floor on the chord's bass.
int leftBass(const KeysSchool& school, const ChordTones& chord);
/// The boogie offset for the step's character position, the sixth and seventh fitted to the chord.
int boogieOffset(const KeysSchool& school, const ChordTones& chord, int index);
/// Third and seventh (or fifth) low in the left hand.
std::vector<int> shell(const KeysSchool& school, const ChordTones& chord);
/// How high the left hand of a cell reaches, so that the right hand stays above it.
int leftTop(const KeysSchool& school, const ChordTones& chord, const std::set<KeysStep::Kind>& leftKinds);
/// The right-hand voicing moving least from `previous`.
std::vector<int> rightVoicing(const KeysSchool& school, const ChordTones& chord,
                              std::optional<int> leftHandTop, const std::vector<int>& previous);
/// The riff degree as the note nearest `reference` in MIDI 60–81.
int riffNote(const ChordTones& chord, int degree, int reference);

} // namespace KeysHands

} // namespace qv
