/*
 * Runs the plug-in on the chain's buffer and gives health_ the input peak, the output and the time
 * taken, from which it decides whether later runs are admitted.
 */
#include "Pedalboard/PluginStage.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qv {

void PluginStage::process(float* buffer, int frames) noexcept
{
    if (!health_.admits())
        return;
    // Measured before the run, because the output replaces the input in the same buffer.
    float inputPeak = 0.0f;
    for (int i = 0; i < frames; ++i)
        inputPeak = std::max(inputPeak, std::fabs(buffer[i]));
    const auto start = std::chrono::steady_clock::now();
    instance_->process(buffer, frames);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    health_.record(inputPeak, buffer, frames, instance_->sampleRate(), took.count());
}

} // namespace qv
