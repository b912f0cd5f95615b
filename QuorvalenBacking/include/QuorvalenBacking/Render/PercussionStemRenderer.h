#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>

namespace qv {

class PercussionSampleSet;
class RoomSource;
struct ArrangedParts;

namespace BackingRenderer {

/// The percussion stem: every note from its instrument, levelled and panned by instrument;
/// congas and bongos stay dry, the rest go through the room at `wet`. Holds the set's render
/// lock for the whole call. Exactly `frames` frames. [render job]
Stem renderPercussion(const ArrangedParts& parts, PercussionSampleSet& set, std::int64_t frames,
                      double sampleRate, float wet, const RoomSource* room);

} // namespace BackingRenderer

} // namespace qv
