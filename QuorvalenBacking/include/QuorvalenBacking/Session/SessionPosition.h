#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Session/BackingRender.h"

#include <cstdint>
#include <optional>

namespace qv {

/// Where the backing is in the song: the bar in played order, the chart bar it plays, the
/// beat within it (from 0) and the bar's beat count.
struct SessionPosition {
    std::int64_t played = 0;
    std::int64_t bar = 0;
    std::int64_t beat = 0;
    std::int64_t beats = 1;

    bool operator==(const SessionPosition&) const = default;

    /// The position `seconds` into one pass of `render`'s loop; none before its first bar or
    /// past the bars it knows the source of. [any thread]
    static std::optional<SessionPosition> at(const BackingRender& render, const ChordChart& chart,
                                             double seconds);
};

} // namespace qv
