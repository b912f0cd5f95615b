#pragma once

#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace qv {

class BrassSampleSet;
class RoomSource;
struct ArrangedParts;

namespace BackingRenderer {

/// How long a brass note sounds: held `held` seconds, then a fall of `fallFrames` or a
/// release tail of `tailFrames` (never both).
struct BrassNoteTiming {
    double held = 0;
    std::int64_t fallFrames = 0;
    std::int64_t tailFrames = 0;

    bool operator==(const BrassNoteTiming&) const = default;
};

/// A note is held until 30 ms before the next onset of its line (at least 60 ms, at most its
/// written length); the rest before that onset takes its fall or a short tail. The last note
/// of a line keeps its written length and rings out (0.22 s, 0.08 s after a doit).
BrassNoteTiming brassNoteTiming(const BrassNote& note, std::optional<std::int64_t> nextOnset,
                                double secondsPerTick, double sampleRate);

/// A per-note number in −0.5…0.5 made from the note's tick and pitch: the same note always
/// gets the same detune and tone.
double brassNoteSpread(std::int64_t tick, int midi);

/// The brass stem: every note from its instrument's samples, timed by its line, shaped by its
/// ornaments (fall, scoop, rip, vibrato or shake, forte-piano, swell), detuned by a few cents,
/// darker when soft, panned by instrument; the trumpets on a bus with a presence lift, the low
/// brass on another, both sent to the room (the trumpets less). Holds the set's render lock.
/// Exactly `frames` frames. [render job]
Stem renderBrass(const ArrangedParts& parts, BrassSampleSet& set, std::int64_t frames, double sampleRate,
                 float roomScale, const RoomSource* room);

/// The room sends of the trumpet bus and of the low brass bus, in percent.
std::pair<float, float> brassRoomSends(const ArrangedParts& parts, float roomScale);

} // namespace BackingRenderer

} // namespace qv
