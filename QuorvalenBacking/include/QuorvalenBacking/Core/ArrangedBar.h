#pragma once

#include "QuorvalenBacking/Chart/ChartBar.h"
#include "QuorvalenBacking/Chart/Meter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// One bar of an arrangement in played order.
struct ArrangedBar {
    /// The bar's first tick.
    std::int64_t start = 0;
    Meter meter{};
    std::vector<ChartChord> chords{};
    /// The index of the written chart bar it plays.
    std::int64_t source = 0;
    /// The name of the section the bar belongs to.
    std::optional<std::string> section{};
    /// The bar of the drum performance played here; 0 in stop bars and bars without drums.
    std::int64_t drumBar = 0;

    bool operator==(const ArrangedBar&) const = default;
};

} // namespace qv
