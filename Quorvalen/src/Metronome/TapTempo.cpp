/*
 * Keeps the last few taps of one series and averages the gaps between them. A pause longer than
 * seriesGap starts a new series.
 */
#include "Metronome/TapTempo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {

std::optional<double> TapTempo::tap(TimePoint now)
{
    if (!taps_.empty() && now - taps_.back() > seriesGap)
        taps_.clear();
    taps_.push_back(now);
    if (taps_.size() > maximumTaps)
        taps_.erase(taps_.begin());
    if (taps_.size() < 2)
        return std::nullopt;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < taps_.size(); ++i)
        intervals.push_back(std::chrono::duration<double>(taps_[i] - taps_[i - 1]).count());
    if (intervals.size() >= 3) {
        auto sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        // Gaps of 0.5, 0.5, 0.5 and 1.0 s have the median 0.5; the 1.0 is dropped and the result
        // is 120. The median itself always stays, so the list never empties.
        const double median = sorted[sorted.size() / 2];
        if (median > 0)
            std::erase_if(intervals,
                          [median](double interval) { return std::abs(interval - median) / median > 0.35; });
    }
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
    // Taps at the same instant give no tempo.
    if (!(mean > 0))
        return std::nullopt;
    return 60.0 / mean;
}

} // namespace qv
