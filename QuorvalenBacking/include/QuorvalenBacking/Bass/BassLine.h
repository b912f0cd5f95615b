#pragma once

#include "QuorvalenBacking/Core/BassPattern.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/NoteEvent.h"

#include <cstdint>
#include <vector>

namespace qv {

/// The style's bass line: the register every generated bass note lies in, and the pattern
/// writer. Nothing here keeps state between calls. [any thread]
namespace BassLine {

/// E1: the lowest generated bass note.
inline constexpr std::int64_t lowestNote = 28;
/// C3: the highest generated bass note.
inline constexpr std::int64_t highestNote = 48;

/// Brings a note into the register by octaves: above it into 37…48, below it into 28…39.
std::int64_t foldIntoRegister(std::int64_t note);

/// The note of `pitchClass` in the register nearest to `near`, the lower on a tie;
/// `pitchClass` + 28 for a pitch class outside 0…11.
std::int64_t nearestNote(std::int64_t pitchClass, std::int64_t near);

/// The line of one run of bars of one meter: the pattern's figure per chord segment (or the
/// walking line), with off-beat eighths at `swing` of the beat and every figure cut at its
/// segment's end. Segments without tones are silent.
std::vector<NoteEvent> generate(const std::vector<ChordSegment>& segments, BassPattern pattern,
                                std::int64_t ticksPerBeat, double swing);

/// `count` walking notes over `tones` from `reference`, heading for `target` when given; `key`
/// steers the random choices.
std::vector<std::int64_t> walkGroup(const ChordTones& tones, std::int64_t count, std::int64_t reference,
                                    bool continues, const ChordTones* target, std::int64_t key);

} // namespace BassLine
} // namespace qv
