/*
 * Publishes input and output peaks through atomics, at most once per interval for each side; peaks
 * that arrive in between are dropped, not merged.
 */
#include "QuorvalenAudio/Pedalboard/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace qv {

void LevelMeter::prepare(double sampleRate) noexcept
{
    interval_ = std::max<std::int64_t>(1, std::llround(sampleRate * intervalSeconds));
    // Starting with a full interval lets the first finite peak through at once.
    inputSide_.framesSinceStored = interval_;
    outputSide_.framesSinceStored = interval_;
}

void LevelMeter::record(float inputPeak, float outputPeak, int frames) noexcept
{
    if (std::isfinite(inputPeak))
        inputSide_.store(input_, inputPeak, interval_);
    if (std::isfinite(outputPeak))
        outputSide_.store(output_, outputPeak, interval_);
    // Counted after storing, so the stored block belongs to the next interval: with an interval of
    // 100 and blocks of 40, every third block is stored.
    inputSide_.framesSinceStored += frames;
    outputSide_.framesSinceStored += frames;
}

void LevelMeter::Side::store(std::atomic<float>& level, float peak, std::int64_t interval) noexcept
{
    if (framesSinceStored < interval)
        return;
    level.store(peak, std::memory_order_relaxed);
    framesSinceStored = 0;
}

} // namespace qv
