#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <cstdint>
#include <vector>

namespace qv {

/// A chart in playing order, cut at a bar limit when its repeats and jumps play longer.
struct UnfoldedChart {
    std::vector<PlayedBar> bars{};
    bool truncated = false;

    bool operator==(const UnfoldedChart&) const = default;
};

/// The written-bar indices of one region in playing order.
struct PlayOrder {
    std::vector<std::int64_t> indices{};
    bool truncated = false;
};

/// Every caller plays at most this many bars.
inline constexpr std::int64_t playedBarLimit = 4000;

/// The chart's bars as played: the song form's sections in order (each with its own repeats,
/// endings and jumps), or the whole chart as one region without a form. Expects a valid
/// chart. [any thread]
UnfoldedChart unfold(const ChordChart& chart, std::int64_t limit = playedBarLimit);

/// The written bars played for the region start..<end, following repeats, endings and one
/// jump, at most `limit` of them.
PlayOrder playOrder(const ChordChart& chart, std::int64_t start, std::int64_t end, std::int64_t limit);

/// The played bars for written-bar indices in playing order.
UnfoldedChart makePlayedBars(const ChordChart& chart, const std::vector<std::int64_t>& indices,
                             bool truncated);

} // namespace qv
