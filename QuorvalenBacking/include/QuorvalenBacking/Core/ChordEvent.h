#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// One chord (or note) of the keys comping, in arrangement ticks.
struct ChordEvent {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    /// Low to high as voiced.
    std::vector<int> midi{};
    std::uint8_t velocity = 0;
    std::string symbol;
    /// Per note: ticks from `tick`, and velocities, as the performer spread them.
    std::vector<std::int64_t> offsets{};
    std::vector<std::uint8_t> velocities{};

    bool operator==(const ChordEvent&) const = default;
};

} // namespace qv
