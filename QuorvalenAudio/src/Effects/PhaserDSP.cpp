#include "QuorvalenAudio/Effects/PhaserDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {

void PhaserDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void PhaserDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float step = clampParameter(rate, 0.1f, 5.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const int stageCount = clampCount(stages, 2, maximumStages);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        lfoPhase_ = wrapPhase(lfoPhase_ + step);
        const float b = std::pow((std::sin(6.283185f * lfoPhase_) + 1.0f) * 0.5f, 0.7f);
        const float f = 100.0f * std::pow(40.0f, (1.0f - d) * 0.5f + b * d);
        const float t = std::tan(f * 6.283185f / sampleRate * 0.5f);
        const float a = (t - 1.0f) / (t + 1.0f);
        float h = x + feedbackSample_ * fb;
        for (int s = 0; s < stageCount; ++s) {
            for (float& state : allpassStates_[s]) {
                const float v = a * h + state;
                state = h - a * v;
                h = v;
            }
        }
        feedbackSample_ = h;
        buffer[i] = (h + x) * 0.5f;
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
