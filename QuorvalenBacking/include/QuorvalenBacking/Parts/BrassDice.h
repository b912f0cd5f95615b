#pragma once

#include "QuorvalenBacking/Parts/SplitMix64.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// The reproducible random source the brass, keys and guitar writers share: a SplitMix64
/// stream seeded from stable strings.
class BrassDice {
public:
    explicit BrassDice(std::uint64_t seed) : stream_(seed) {}

    /// FNV-1a 64 of the strings joined with "|". [any thread]
    static std::uint64_t seed(const std::vector<std::string>& parts);

    double next() { return stream_.draw(); }
    /// An index below `count` (at least 1); one draw.
    std::size_t nextIndex(std::size_t count)
    {
        const double x = static_cast<double>(std::max<std::size_t>(count, 1)) * next();
        return std::min(static_cast<std::size_t>(x), count == 0 ? 0 : count - 1);
    }

private:
    SplitMix64 stream_;
};

} // namespace qv
