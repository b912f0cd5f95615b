#include "QuorvalenAudio/Effects/PhaserDSP.h"

#include "QuorvalenAudio/Effects/ElementaryMath.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

void PhaserDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// The sweep's coefficients for a stretch of samples come first, in a loop of their own, so that their
// arithmetic overlaps; the all-pass chain, one long dependency from sample to sample, follows.
void PhaserDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    constexpr double lnForty = 3.6888794541139363;
    constexpr int stretch = 128;
    const float step = clampParameter(rate, 0.1f, 5.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const int stageCount = clampCount(stages, 2, maximumStages);
    std::array<float, stretch> coefficients;
    for (int start = 0; start < frameCount; start += stretch) {
        const int n = std::min(stretch, frameCount - start);
        for (int i = 0; i < n; ++i) {
            lfoPhase_ = wrapPhase(lfoPhase_ + step);
            const float b = powOf((sinOf(6.283185f * lfoPhase_) + 1.0f) * 0.5f, 0.7f);
            const float f = 100.0f * static_cast<float>(expOf(static_cast<double>((1.0f - d) * 0.5f + b * d) * lnForty));
            const float t = tanOf(f * 6.283185f / sampleRate * 0.5f);
            coefficients[static_cast<std::size_t>(i)] = (t - 1.0f) / (t + 1.0f);
        }
        float* samples = buffer + start;
        for (int i = 0; i < n; ++i) {
            const float a = coefficients[static_cast<std::size_t>(i)];
            const float x = samples[i];
            float h = x + feedbackSample_ * fb;
            for (int s = 0; s < stageCount; ++s) {
                for (float& state : allpassStates_[s]) {
                    const float v = a * h + state;
                    state = h - a * v;
                    h = v;
                }
            }
            feedbackSample_ = h;
            samples[i] = (h + x) * 0.5f;
        }
    }
}

bool PhaserDSP::stateIsFinite() const noexcept
{
    for (const auto& pair : allpassStates_) {
        if (!allFinite({pair[0], pair[1]})) {
            return false;
        }
    }
    return allFinite({lfoPhase_, feedbackSample_});
}

void PhaserDSP::reset() noexcept
{
    lfoPhase_ = 0.0f;
    for (auto& pair : allpassStates_) {
        pair = {0.0f, 0.0f};
    }
    feedbackSample_ = 0.0f;
}

} // namespace qv
