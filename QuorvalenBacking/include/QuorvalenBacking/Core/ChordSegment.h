#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"

#include <cstdint>
#include <optional>

namespace qv {

/// A span of arrangement ticks [start, end) with the chord that sounds in it; no tones where
/// no chord sounds.
struct ChordSegment {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::optional<ChordTones> tones{};

    bool operator==(const ChordSegment&) const = default;
};

} // namespace qv
