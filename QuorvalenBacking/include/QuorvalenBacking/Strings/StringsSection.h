#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Strings/StringNote.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

/// The styles whose strings play unless the song says otherwise.
bool hasStrings(const BackingStyle& style);

/// The string section's part: a four-voice voicing per chord segment, held as pads or
/// plucked on the pulse, bar by bar. A bar plays when its section gives the strings a part or a
/// play choice, or when the song wants strings (`on`) and the section does not silence them;
/// bars past the end of `played` follow `on`. Notes come in generation order, not sorted.
/// [any thread]
std::vector<StringNote> composeStringsPart(std::span<const ArrangedBar> bars,
                                           std::span<const ChordSegment> segments, std::int64_t division,
                                           std::int64_t endTick, std::span<const PlayedBar> played, bool on,
                                           StringPlay play);

/// Celli, violas and two violins on the chord, each voice as near its previous note as its
/// range allows. A chord that offers fewer distinct tones than voices gives back only the notes
/// it could place, never more than four. [any thread]
std::vector<int> voiceStrings(const ChordTones& chord, std::span<const int> previous);

/// The note of pitch class `pitchClass` in low…high strictly above `floor` nearest `target`
/// (the lower on a tie); else the first such note up to an octave above `high`; else floor + 1.
int pickStringNote(int pitchClass, int low, int high, int target, int floor);

} // namespace qv
