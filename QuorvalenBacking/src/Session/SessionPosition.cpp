/*
 * Finds the played bar, its source bar in the chart and the beat for a time in the render,
 * scanning the bar starts from the last one back.
 */
#include "QuorvalenBacking/Session/SessionPosition.h"

#include <algorithm>

namespace qv {

std::optional<SessionPosition> SessionPosition::at(const BackingRender& render, const ChordChart& chart,
                                                   double seconds)
{
    const auto& starts = render.barStarts;
    auto index = static_cast<std::int64_t>(starts.size()) - 1;
    while (index >= 0 && starts[static_cast<std::size_t>(index)] > seconds)
        --index;
    // A time before the first bar has no position, nor has a bar without a source entry.
    if (index < 0 || index >= static_cast<std::int64_t>(render.barSources.size()))
        return std::nullopt;
    const auto i = static_cast<std::size_t>(index);
    const std::int64_t bar = render.barSources[i];
    const double end = i + 1 < starts.size() ? starts[i + 1] : render.loopSeconds;
    const auto meters = chart.barMeters();
    const std::int64_t beats = bar >= 0 && bar < static_cast<std::int64_t>(meters.size())
                                   ? meters[static_cast<std::size_t>(bar)].pulses
                                   : 1;
    // A bar of no length must not divide by zero.
    const double x = static_cast<double>(beats) * (seconds - starts[i]) / std::max(end - starts[i], 0.000001);
    // In a bar of 4 beats from 2.0 to 4.0 s, 3.1 s gives x = 2.2 and so beat 2. The clamp keeps
    // times past the last bar's end on its final beat.
    const auto beat = std::clamp(static_cast<std::int64_t>(x), std::int64_t{0}, beats - 1);
    return SessionPosition{index, bar, beat, beats};
}

} // namespace qv
