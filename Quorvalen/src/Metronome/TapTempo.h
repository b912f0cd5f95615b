#pragma once

#include <chrono>
#include <optional>
#include <vector>

namespace qv {

// Turns the instants of successive taps into a tempo: the mean of the recent intervals
// that lie within 35 % of their median. Instants come from a monotonic clock, so a
// change of the wall clock never makes a tempo. [main thread]
class TapTempo {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr auto seriesGap = std::chrono::milliseconds(1500);
    static constexpr std::size_t maximumTaps = 5;

    // Records a tap; from the second tap of a series on, the tempo in beats per minute
    // (unclamped, with its fraction).
    std::optional<double> tap(TimePoint now);

private:
    std::vector<TimePoint> taps_;
};

} // namespace qv
