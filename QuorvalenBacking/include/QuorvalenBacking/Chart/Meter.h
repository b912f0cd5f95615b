#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The time signature of a backing chart with its pulse structure: the chord beats of a
/// bar are counted in pulses, and `pulseDivisor` pulses make one tempo beat (1, 2 or 4).
/// Compound eighth metres (6/8, 9/8, 12/8) feel one dotted-quarter pulse per beat.
struct Meter {
    std::int64_t numerator = 4;
    std::int64_t denominator = 4;
    std::int64_t pulses = 4;
    std::int64_t pulseDivisor = 1;

    bool operator==(const Meter&) const = default;

    /// A group of pulses inside the bar: its first pulse and its length in pulses.
    using PulseGroup = std::pair<std::int64_t, std::int64_t>;

    /// "numerator/denominator" such as "7/8", with the pulses derived from the denominator;
    /// none for anything else, or a numerator above `maximumNumerator`. [any thread]
    static std::optional<Meter> parse(std::string_view text);
    /// The most beats a bar may count: pulse arithmetic stays far from overflow.
    static constexpr std::int64_t maximumNumerator = 32;
    /// The decimal numerator, "/" and the decimal denominator.
    static std::string fractionText(std::int64_t numerator, std::int64_t denominator);

    /// The signature as written, never the pulses.
    std::string description() const { return fractionText(numerator, denominator); }
    /// Ticks of one pulse for `division` ticks per tempo beat.
    std::int64_t ticksPerPulse(std::int64_t division) const { return division / pulseDivisor; }
    /// How an asymmetric bar divides into pulse groups; one group for the other metres.
    std::vector<PulseGroup> pulseGroups() const;
    bool isGrouped() const { return pulseGroups().size() > 1; }

    static const Meter fourFour;
    static const Meter threeFour;
    static const Meter twelveEight;
    static const Meter sixEight;
    static const Meter fiveFour;
    static const Meter sevenEight;
};

inline const Meter Meter::fourFour{4, 4, 4, 1};
inline const Meter Meter::threeFour{3, 4, 3, 1};
inline const Meter Meter::twelveEight{12, 8, 4, 1};
inline const Meter Meter::sixEight{6, 8, 2, 1};
inline const Meter Meter::fiveFour{5, 4, 5, 1};
inline const Meter Meter::sevenEight{7, 8, 7, 2};

} // namespace qv
