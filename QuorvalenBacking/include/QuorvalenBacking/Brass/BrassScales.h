#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"

#include <optional>
#include <set>
#include <vector>

namespace qv {

namespace BrassComposer {

/// The scale (ascending intervals above the root) the brass lines use over the chord: the
/// user's pitch classes for it when there are any, else a scale that fits the chord's quality.
/// [any thread]
std::vector<int> scale(const ChordTones& chord, const std::optional<std::set<int>>& pitchClasses);
/// The note `degree` scale steps above the root note nearest `anchor` in 48…76 (the lower of
/// two equally near); negative degrees go below it. The anchor becomes that root note. An
/// empty scale gives the root note itself.
int note(int degree, const ChordTones& chord, const std::vector<int>& scale, int& anchor);
/// The chord tone within a tritone of the note nearest it, the higher of two equally near;
/// the note itself when there is none.
int nearestChordTone(int midi, const ChordTones& chord);

} // namespace BrassComposer

} // namespace qv
