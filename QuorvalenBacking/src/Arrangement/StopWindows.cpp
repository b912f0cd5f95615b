/*
 * Collects a window for each bar marked as a stop, in bar order, running to the next bar's start
 * or, for the last bar, to the end tick.
 */
#include "Arrangement/StopWindows.h"

namespace qv {

std::vector<StopWindow> stopWindows(const std::vector<ArrangedBar>& bars,
                                    const std::vector<PlayedBar>& played, std::int64_t endTick,
                                    std::int64_t division)
{
    std::vector<StopWindow> windows;
    for (std::size_t i = 0; i < bars.size() && i < played.size(); ++i) {
        if (played[i].hit == BarHit::stop) {
            const std::int64_t end = i + 1 < bars.size() ? bars[i + 1].start : endTick;
            // The pulse length comes from this bar's own meter, as the meter may differ between
            // bars.
            windows.push_back({i, bars[i].start, end, bars[i].meter.ticksPerPulse(division)});
        }
    }
    return windows;
}

} // namespace qv
