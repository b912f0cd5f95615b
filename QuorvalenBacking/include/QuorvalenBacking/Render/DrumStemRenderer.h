#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Drums/DrumHit.h"

#include <cstdint>
#include <span>

namespace qv {

class DrumKitSource;
class RoomSource;

namespace BackingRenderer {

/// The drums stem: one processed kit sample per hit at 1.4, cut and faded where a later hit
/// chokes it, then the room when the tone asks for one. A piece switched off (gain −∞) is
/// skipped without touching the round robin. The kit first passes over the `passed` hits, which
/// the song plays before these. Exactly `frames` frames. [render job]
Stem renderDrums(std::span<const DrumHit> hits, std::span<const DrumHit> passed, DrumKitSource& kit,
                 std::int64_t frames, const DrumTone& tone, bool brushes, double secondsPerTick,
                 double sampleRate, const RoomSource* room);

} // namespace BackingRenderer

} // namespace qv
