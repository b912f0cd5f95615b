#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"

#include <set>
#include <vector>

namespace qv {

namespace BrassSection {

/// Root, third (a major third when the chord has none), fifth (a perfect fifth when it has
/// none, the flat thirteenth's 8 over a perfect fifth) and seventh, as pitch classes; never
/// tensions. [any thread]
std::set<int> chordPitchClasses(const ChordTones& chord);
/// [root, third or major third, fifth or perfect fifth, seventh if any] as pitch classes.
std::vector<int> chordToneList(const ChordTones& chord);
/// Only the tones the chord has: root, third, fifth (8 under a flat thirteenth) and seventh.
std::set<int> voicingPitchClasses(const ChordTones& chord);
/// The third when there is one, and the seventh, or else the fifth, when there is one.
std::set<int> guideTones(const ChordTones& chord);
/// The note's pitch class is not in the chord tone list.
bool isOutsideChord(int midi, const ChordTones& chord);
/// Each pitch class as an interval 0…11 above the chord root.
std::vector<int> intervals(const std::set<int>& pitchClasses, const ChordTones& chord);

} // namespace BrassSection

/// The pitch class of a MIDI note, 0…11 also below zero.
inline int brassPitchClass(int midi)
{
    return ((midi % 12) + 12) % 12;
}

} // namespace qv
