#include "QuorvalenAudio/Effects/PhaserDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tangent.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

void PhaserDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// The sweep's coefficient for each sample costs three library calls but depends on nothing the
// audio does, while the all-pass chain is one long dependency from sample to sample. So the
// coefficients run a fixed number of samples ahead of the chain, in the same loop, and the processor
// works on both at once.
void PhaserDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    constexpr int ahead = 8;
    const float step = clampParameter(rate, 0.1f, 5.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const int stageCount = clampCount(stages, 2, maximumStages);
    const auto nextCoefficient = [&] {
        lfoPhase_ = wrapPhase(lfoPhase_ + step);
        const float b = std::pow((std::sin(6.283185f * lfoPhase_) + 1.0f) * 0.5f, 0.7f);
        const float f = 100.0f * std::pow(40.0f, (1.0f - d) * 0.5f + b * d);
        const float t = tanOf(f * 6.283185f / sampleRate * 0.5f);
        return (t - 1.0f) / (t + 1.0f);
    };
    std::array<float, ahead> coefficients{};
    for (int i = 0; i < ahead && i < frameCount; ++i) {
        coefficients[static_cast<std::size_t>(i)] = nextCoefficient();
    }
    for (int i = 0; i < frameCount; ++i) {
        float& slot = coefficients[static_cast<std::size_t>(i % ahead)];
        const float a = slot;
        if (i + ahead < frameCount) {
            slot = nextCoefficient();
        }
        const float x = buffer[i];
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
