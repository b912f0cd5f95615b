#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>

namespace qv {

class RoomSource;
class StringsSampleSet;
struct ArrangedParts;

namespace BackingRenderer {

/// The strings stem: held notes faded in over 25 ms and released over 0.35 s from their
/// written end, plucked notes as sampled (on the held samples when the section has no
/// plucked ones), levelled by velocity and panned by section, through the room at `wet`.
/// Holds the set's render lock for the whole call. Exactly `frames` frames. [render job]
Stem renderStrings(const ArrangedParts& parts, StringsSampleSet& set, std::int64_t frames, double sampleRate,
                   float wet, const RoomSource* room);

} // namespace BackingRenderer

} // namespace qv
