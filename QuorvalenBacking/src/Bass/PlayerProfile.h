#pragma once

#include <array>
#include <cstdint>

namespace qv {

/// How one imagined bassist composes a line: where the hand rests, which way it leans, how
/// widely it leaps and how it approaches the next chord.
struct PlayerProfile {
    std::int64_t home = 35;
    double downBias = 0.5;
    double openness = 0.2;
    /// Weights of t − 1, t + 1, t − 2 and the fifth when approaching a target t.
    std::array<double, 4> approach{};
    double octaveChance = 0.15;

    /// The profile of the two lowest bits of the bass version.
    static PlayerProfile forVersion(std::int64_t version)
    {
        static constexpr std::array<PlayerProfile, 4> profiles{{
            {35, 0.5, 0.2, {0.4, 0.25, 0.15, 0.2}, 0.15},
            {43, 0.8, 0.3, {0.15, 0.55, 0.1, 0.2}, 0.1},
            {30, 0.25, 0.1, {0.6, 0.1, 0.25, 0.05}, 0.05},
            {40, 0.5, 0.9, {0.2, 0.15, 0.05, 0.6}, 0.4},
        }};
        return profiles[static_cast<std::size_t>(version & 3)];
    }
};

} // namespace qv
