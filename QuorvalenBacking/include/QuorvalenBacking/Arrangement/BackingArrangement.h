#pragma once

#include "QuorvalenBacking/Arrangement/Humanize.h"
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"
#include "QuorvalenBacking/Bass/CustomBassLine.h"

#include <cstdint>
#include <optional>

namespace qv {

/// An arrangement as the part writers read it: its tick unit and where it ends.
struct BackingArrangement {
    /// What the user chose for the arrangement's parts.
    struct Options {
        /// `custom` without a custom line plays the style's line.
        BassMode bassMode = BassMode::style;
        /// Picks the composed line's player and seeds the line and the bassist's feel.
        std::int64_t bassVersion = 0;
        std::optional<BassScales> bassScales{};
        std::optional<CustomBassLine> customBass{};
        Humanize humanize{};

        bool operator==(const Options&) const = default;

        /// The mode in force: `custom` counts as `style` when there is no custom line.
        BassMode effectiveBassMode() const
        {
            return bassMode == BassMode::custom && !customBass ? BassMode::style : bassMode;
        }
    };

    /// Ticks per beat of a meter whose pulse divisor is 1, from the style's drum take.
    std::int64_t division = 480;
    /// The tick at which the last bar ends.
    std::int64_t endTick = 0;

    bool operator==(const BackingArrangement&) const = default;
};

} // namespace qv
