#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace qv {

/// The drum performances of one arrangement, by meter and by groove, each derived from the
/// style's takes once and kept for the call.
class DrumGrooves {
public:
    DrumGrooves(const DrumPerformance& take, const DrumPerformance* waltzTake, bool takeHalfTime)
        : take_(take), waltzTake_(waltzTake), takeHalfTime_(takeHalfTime)
    {
    }

    /// The loop the meter plays: the take in 4/4, the waltz take or a derivation in 3/4, a
    /// derivation for the other supported meters. Throws `ArrangementError` for a meter
    /// without a groove.
    const DrumPerformance& meterPerformance(const Meter& meter);
    /// The meter's loop in the groove's feel, given a fill bar of its own when it has none.
    const DrumPerformance& groovePerformance(const BackingArrangement::Groove& groove);
    /// Whether the groove's loop had fill bars before one was added; true for a groove not
    /// built yet.
    bool hasOwnFills(const BackingArrangement::Groove& groove) const;
    /// Every meter's loop built so far, in meter order.
    std::vector<DrumPerformance> meterPerformances() const;
    /// The loop already built for a meter; null when none.
    const DrumPerformance* builtMeterPerformance(const Meter& meter) const;

private:
    using MeterKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    static MeterKey keyOf(const Meter& meter)
    {
        return {meter.numerator, meter.denominator, meter.pulses, meter.pulseDivisor};
    }

    const DrumPerformance& take_;
    const DrumPerformance* waltzTake_;
    bool takeHalfTime_;
    std::map<MeterKey, DrumPerformance> meters_;
    std::map<BackingArrangement::Groove, DrumPerformance> grooves_;
    std::map<BackingArrangement::Groove, bool> ownFills_;
};

/// One flag per played bar: the bar ends its section, or it is the 8th, 16th … bar of a
/// section whose length is a multiple of 8 above 8.
std::vector<bool> sectionPhraseEnds(const std::vector<PlayedBar>& bars);

/// Per drum-playing bar of a groove (phrase end, chart fill): whether the bar plays one of the
/// loop's fill bars. A phrase end asks for one only when the loop has fills of its own.
std::vector<bool> grooveFillFlags(const std::vector<std::pair<bool, bool>>& entries, bool takeHasFills);

} // namespace qv
