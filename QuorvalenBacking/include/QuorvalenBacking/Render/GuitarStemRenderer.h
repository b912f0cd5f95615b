#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>

namespace qv {

struct GuitarPeaks;
class LoadedGuitar;
class RoomSource;
struct ArrangedParts;

namespace BackingRenderer {

/// The frames the guitar's effects take at a time after its notes are placed.
inline constexpr std::int64_t guitarEffectBlock = 4096;

/// The guitar stem: every strum spread string by string onto a ringing, a dry and a chopped
/// mono bus, then wah, the chosen tone, drive, brightness and the room, the effects that make
/// the buses stereo `block` frames at a time into the buses' own storage (any block length
/// gives the same samples). Drive switches render the part twice and crossfade. The round
/// robin and the strum jitter restart on every call, so equal inputs give equal stems; they go
/// through the strums a slice passed first. The whole-bus peaks that set the drive, compression
/// and restored level are `song`'s where it was measured through the same tone (a slice's
/// song), else the buses' own; `measured`, when given, takes those used.
/// Exactly `frames` frames. [render job]
Stem renderGuitar(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                  double sampleRate, float wet, const RoomSource* room,
                  std::int64_t block = guitarEffectBlock, const GuitarPeaks* song = nullptr,
                  GuitarPeaks* measured = nullptr);

} // namespace BackingRenderer

} // namespace qv
