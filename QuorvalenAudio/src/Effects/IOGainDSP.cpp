#include "QuorvalenAudio/Effects/IOGainDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {

void IOGainDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) noexcept {}

float IOGainDSP::target() const noexcept
{
    return clampParameter(targetGain, 0.0f, maximumGain);
}

void IOGainDSP::process(float* buffer, int frameCount, float sampleRate) noexcept
{
    if (!(sampleRate > 0.0f) || !std::isfinite(sampleRate)) {
        return;
    }
    smoothingCoef_ = std::exp(-1.0f / (sampleRate * 0.01f));
    if (buffer == nullptr || frameCount <= 0) {
        return;
    }
    const float goal = target();
    if (!std::isfinite(currentGain_)) {
        currentGain_ = goal;
    }
    for (int i = 0; i < frameCount; ++i) {
        currentGain_ = currentGain_ * smoothingCoef_ + (1.0f - smoothingCoef_) * goal;
        buffer[i] = buffer[i] * currentGain_;
    }
    zeroNonFinite(buffer, frameCount);
}

void IOGainDSP::snapToTarget() noexcept
{
    currentGain_ = target();
}

} // namespace qv
