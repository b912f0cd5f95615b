#pragma once

#include <cstdint>

namespace qv {

/// The comping feel's small generator: a 32-bit linear congruential state that the caller owns
/// and carries from bar to bar, so one song always gets the same comping. [any thread]
struct CompingRandom {
    /// The states the arranger starts an arrangement with.
    static constexpr std::int32_t keysSeed = 2027;
    static constexpr std::int32_t guitarSeed = 3009;

    std::int32_t state = keysSeed;

    /// Advances the state and gives a value in about −1…1: the arranger's jitter draw.
    double next()
    {
        const std::uint32_t advanced = static_cast<std::uint32_t>(state) * 1664525U + 1013904223U;
        state = static_cast<std::int32_t>(advanced);
        return static_cast<double>(state) / 2147483647.0;
    }

    /// Advances the state and gives a value in [0, 1).
    double draw() { return (next() + 1.0) * 0.5; }
};

} // namespace qv
