#include "QuorvalenAudio/Effects/OverdriveDSP.h"

#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <cmath>

namespace qv {

void OverdriveDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void OverdriveDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float d = clampParameter(drive, 0.0f, 1.0f);
    const float t = clampParameter(tone, 0.0f, 1.0f);
    const float out = clampParameter(level, 0.0f, 1.0f);
    const float A = clampParameter(asymmetry, 0.0f, 1.0f);
    const float c = std::exp(-502.6548f / sampleRate);
    const float toneCoef = cornerCoefficient(t * 4000.0f + 800.0f, sampleRate);
    const float preGain = 30.0f * d + 1.0f;
    const float smoothing = 0.2f * d + 0.15f;
    const float q = 0.5f * d;
    for (int i = 0; i < frameCount; ++i) {
        const float s = inputHP_.process(buffer[i], c) * preGain;
        const float e =
            s > 0.0f ? tanhOf(s * (0.5f * A + 1.0f)) : (0.2f * A + 1.0f) * tanhOf(s * (1.0f - 0.3f * A));
        float g = towards(stage1LP_, e, smoothing);
        if (q > 0.1f) {
            g = (q + 1.0f) * g / (std::fabs(g) * q + 1.0f);
        }
        const float m = 0.3f * towards(stage2LP_, g, 0.1f) + 0.7f * g;
        towards(toneLP_, m, 1.0f - toneCoef);
        toneHP_ = m - toneLP_;
        buffer[i] = tanhOf((0.3f * m + t * toneHP_ + (1.0f - t) * toneLP_) * out * 0.8f) / 0.8f;
    }
}

bool OverdriveDSP::stateIsFinite() const noexcept
{
    return inputHP_.isFinite() && allFinite({stage1LP_, stage2LP_, toneLP_, toneHP_});
}

void OverdriveDSP::reset() noexcept
{
    inputHP_ = {};
    stage1LP_ = stage2LP_ = toneLP_ = toneHP_ = 0.0f;
}

} // namespace qv
