/*
 * Watches one stage and decides whether it may go on running. record measures lateness run by run,
 * but judges level and non-finite output over whole windows. The first fault found sticks, and
 * record then stops measuring, until a rearm request is picked up by admits, which starts again
 * from nothing.
 */
#include "QuorvalenAudio/Pedalboard/StageHealth.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Durations are sums of slice lengths: a run of exact windows must reach its limit.
constexpr double rounding = 1e-9;

} // namespace

bool StageHealth::admits() noexcept
{
    if (rearmRequested_.exchange(false, std::memory_order_acq_rel)) {
        watch_ = {};
        judge(StageFault::none);
    }
    return fault() == StageFault::none;
}

StageFault StageHealth::record(float inputPeak, const float* output, int frames, double sampleRate,
                               double runSeconds) noexcept
{
    if (fault() != StageFault::none || frames <= 0 || !(sampleRate > 0.0))
        return fault();
    auto& w = watch_;
    w.windowInputPeak = std::max(w.windowInputPeak, inputPeak);
    for (int i = 0; i < frames; ++i) {
        if (std::isfinite(output[i]))
            w.windowPeak = std::max(w.windowPeak, std::fabs(output[i]));
        else
            w.windowNonFinite = true;
    }
    const double seconds = frames / sampleRate;
    // 64 frames at 48 kHz last 1.33 ms, so a run of 2 ms adds 0.67 ms of overrun. One run in time
    // clears both counts.
    if (runSeconds > seconds) {
        ++w.lateRuns;
        w.overrun += runSeconds - seconds;
    } else {
        w.lateRuns = 0;
        w.overrun = 0.0;
    }
    w.windowFilled += seconds;
    if (w.windowFilled >= windowSeconds - rounding)
        closeWindow();
    // The order sets which fault is reported when several limits are reached together.
    if (w.lateRuns >= lateRunsInARow && w.overrun >= overrunSeconds - rounding)
        judge(StageFault::tooSlow);
    else if (w.nonFiniteFor >= nonFiniteSeconds - rounding)
        judge(StageFault::nonFinite);
    else if (w.loudFor >= loudSeconds - rounding)
        judge(StageFault::tooLoud);
    return fault();
}

void StageHealth::closeWindow() noexcept
{
    auto& w = watch_;
    // One bad sample marks the whole window; a window without any starts the count again.
    w.nonFiniteFor = w.windowNonFinite ? w.nonFiniteFor + w.windowFilled : 0.0;
    // Loud output counts against the stage only if its input was not loud already.
    const bool madeLoud = w.windowPeak > loudPeak && !(w.windowInputPeak > loudPeak);
    w.loudFor = madeLoud ? w.loudFor + w.windowFilled : 0.0;
    w.windowFilled = 0.0;
    w.windowPeak = 0.0f;
    w.windowInputPeak = 0.0f;
    w.windowNonFinite = false;
}

} // namespace qv
