#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>

namespace qv {

class KeysSource;
class RoomSource;
struct ArrangedParts;

namespace BackingRenderer {

/// The keys stem: every comping note and count-in note through the source, then the voice's
/// own effects, the brightness and the room. Sets the organ's `heavy` flag from the style's
/// organ drive. Exactly `frames` frames. [render job]
Stem renderKeys(const ArrangedParts& parts, KeysSource& source, std::int64_t frames, double sampleRate,
                float roomScale, const RoomSource* room);

} // namespace BackingRenderer

} // namespace qv
