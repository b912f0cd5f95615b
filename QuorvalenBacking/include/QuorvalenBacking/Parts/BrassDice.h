#pragma once

#include "QuorvalenBacking/Parts/SplitMix64.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// The reproducible random source the brass, keys and guitar writers share: a SplitMix64
/// stream seeded from stable strings. Every operation takes exactly one draw, whichever way
/// it goes, so the stream position depends only on how many operations ran.
class BrassDice {
public:
    /// The stream starts one golden-gamma step past the seed.
    explicit BrassDice(std::uint64_t seed) : stream_(seed + 0x9E3779B97F4A7C15ULL) {}

    /// FNV-1a 64 of the strings joined with "|". [any thread]
    static std::uint64_t seed(const std::vector<std::string>& parts);

    double next() { return stream_.draw(); }
    /// True when `probability` exceeds the draw: 1 always, 0 never.
    bool chance(double probability) { return probability > next(); }
    /// An index below `count` (at least 1); one draw.
    std::size_t nextIndex(std::size_t count)
    {
        const double x = static_cast<double>(std::max<std::size_t>(count, 1)) * next();
        return std::min(static_cast<std::size_t>(x), count == 0 ? 0 : count - 1);
    }
    /// An index drawn in proportion to the weights; uniform when they sum to nothing.
    std::size_t pick(std::span<const double> weights);

private:
    SplitMix64 stream_;
};

} // namespace qv
