#pragma once

#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Render/StemView.h"

#include <optional>
#include <vector>

namespace qv {

struct BackingMix;
struct BackingStyle;

/// One stem per instrument group, in group order, at one sample rate.
struct Stems {
    std::vector<StemView> groups{};
    double sampleRate = 44100;
    /// Divisor of the drums loudness when the band is levelled.
    double drumsBoost = 1;
    std::optional<Stem> drumsReference{};

    bool operator==(const Stems&) const = default;

    /// Length of the first group's left channel; 0 without groups.
    std::int64_t frames() const { return groups.empty() ? 0 : groups.front().frames(); }

    /// One linear gain per group that brings each to its mix target against the drums
    /// loudness divided by the boost (the record's own when none is given).
    std::vector<double> gains(const BackingStyle& style, const BackingMix& mix, std::optional<double> boost,
                              double brassOffset, double guitarOffset) const;
    /// The sum of every group times its gain, as long as the drums.
    Stem mix(const std::vector<double>& gains) const;
};

} // namespace qv
