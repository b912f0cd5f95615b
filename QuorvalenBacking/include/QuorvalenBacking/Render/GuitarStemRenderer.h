#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>

namespace qv {

class LoadedGuitar;
class RoomSource;
struct ArrangedParts;

namespace BackingRenderer {

/// The guitar stem: every strum spread string by string onto a ringing, a dry and a chopped
/// bus, then wah, the chosen tone, drive, brightness and the room. Drive switches render the
/// part twice and crossfade. The round robin and the strum jitter restart on every call, so
/// equal inputs give equal stems. Exactly `frames` frames. [render job]
Stem renderGuitar(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                  double sampleRate, float wet, const RoomSource* room);

} // namespace BackingRenderer

} // namespace qv
