#include "QuorvalenAudio/Effects/WahDSP.h"

#include "QuorvalenAudio/Effects/ElementaryMath.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

void WahDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// The sweep's tuning and damping for a stretch of samples come first, in a loop of their own, so that
// their arithmetic overlaps; the filter, one long dependency from sample to sample, follows.
void WahDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    constexpr int stretch = 128;
    const float step = 0.2f * std::pow(30.0f, clampParameter(rate, 0.0f, 1.0f)) / sampleRate;
    const float sweepRange = clampParameter(range, 0.0f, 1.0f);
    const float resonance = clampParameter(q, 0.0f, 1.0f);
    const float low = clampParameter(bass, 0.0f, 1.0f);
    std::array<float, stretch> tunings;
    std::array<float, stretch> dampings;
    for (int start = 0; start < frameCount; start += stretch) {
        const int n = std::min(stretch, frameCount - start);
        for (int i = 0; i < n; ++i) {
            sweepPhase_ = wrapPhase(sweepPhase_ + step);
            const float c = 0.5f - 0.5f * cosOf(6.283185f * sweepPhase_);
            const float fc = powOf(c, 1.3f) * sweepRange * 1850.0f + 350.0f;
            // The resonance rises towards the top of the sweep.
            dampings[static_cast<std::size_t>(i)] = 4.0f * c + 8.0f * resonance + 2.0f;
            tunings[static_cast<std::size_t>(i)] = 2.0f * sinOf(fc * 3.1415925f / sampleRate);
        }
        float* samples = buffer + start;
        for (int i = 0; i < n; ++i) {
            filter_.step(samples[i], tunings[static_cast<std::size_t>(i)], dampings[static_cast<std::size_t>(i)]);
            samples[i] = 0.3f * low * filter_.lp + 1.5f * filter_.bp;
        }
        for (int i = 0; i < n; ++i) {
            samples[i] = tanhOf(samples[i]);
        }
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
