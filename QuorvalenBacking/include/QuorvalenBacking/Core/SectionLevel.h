#pragma once

#include "QuorvalenBacking/Core/RenderGroup.h"

#include <cstdint>

namespace qv {

/// A level offset of one stem over the ticks [start, end).
struct SectionLevel {
    std::int64_t start = 0;
    std::int64_t end = 0;
    RenderGroup group = RenderGroup::drums;
    /// −60 or less silences the stem.
    double db = 0;

    bool operator==(const SectionLevel&) const = default;
};

} // namespace qv
