#include "QuorvalenAudio/Effects/WahDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <cmath>

namespace qv {

void WahDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void WahDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float step = 0.2f * std::pow(30.0f, clampParameter(rate, 0.0f, 1.0f)) / sampleRate;
    const float sweepRange = clampParameter(range, 0.0f, 1.0f);
    const float resonance = clampParameter(q, 0.0f, 1.0f);
    const float low = clampParameter(bass, 0.0f, 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        sweepPhase_ = wrapPhase(sweepPhase_ + step);
        const float c = 0.5f - 0.5f * std::cos(6.283185f * sweepPhase_);
        const float fc = std::pow(c, 1.3f) * sweepRange * 1850.0f + 350.0f;
        // The resonance rises towards the top of the sweep.
        const float Q = 4.0f * c + 8.0f * resonance + 2.0f;
        filter_.step(buffer[i], 2.0f * std::sin(fc * 3.1415925f / sampleRate), Q);
        buffer[i] = tanhOf(0.3f * low * filter_.lp + 1.5f * filter_.bp);
    }
}

bool WahDSP::stateIsFinite() const noexcept
{
    return allFinite({filter_.lp, filter_.bp, filter_.hp, sweepPhase_});
}

void WahDSP::reset() noexcept
{
    filter_.reset();
    sweepPhase_ = 0.0f;
}

} // namespace qv
