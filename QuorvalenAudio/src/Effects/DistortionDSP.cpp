#include "QuorvalenAudio/Effects/DistortionDSP.h"

#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {

void DistortionDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

namespace {

// Hard knee above ±0.7, steeper on the negative side, then a clamp to ±1.
float distortionKnee(float d) noexcept
{
    if (d > 0.7f) {
        const float u = d - 0.7f;
        d = u / (2.0f * u + 1.0f) + 0.7f;
    } else if (d < -0.7f) {
        const float u = d + 0.7f;
        d = u / (1.5f * std::fabs(u) + 1.0f) - 0.7f;
    }
    return d < -1.0f ? -1.0f : (d > 1.0f ? 1.0f : d);
}

} // namespace

void DistortionDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float g = clampParameter(gain, 0.0f, 1.0f);
    const float t = clampParameter(tone, 0.0f, 1.0f);
    const float out = clampParameter(level, 0.0f, 1.0f);
    const float ch = clampParameter(character, 0.0f, 1.0f);
    const float c = cornerCoefficient((1.0f - ch) * 100.0f + 60.0f, sampleRate);
    const float preGain = 80.0f * g + 1.0f;
    const float preFilter = 0.3f - 0.2f * ch;
    // The tone is read once per buffer, so its coefficient is the same for every sample.
    const float toneCoef = cornerCoefficient(t * 5000.0f + 600.0f, sampleRate);
    for (int i = 0; i < frameCount; ++i) {
        const float h = inputHP_.process(buffer[i], c);
        towards(preLP_, h, preFilter);
        float d = 0.1f * g + (0.3f * ch * preLP_ + (1.0f - 0.3f * ch) * h) * preGain;
        d = distortionKnee(d);
        dcOffset_ = 0.001f * d + 0.999f * dcOffset_;
        const float y = d - dcOffset_;
        towards(toneLP_, y, 1.0f - toneCoef);
        toneHP_ = y - toneLP_;
        const float o = (0.7f * t + 0.3f) * toneHP_ + (1.0f - 0.7f * t) * toneLP_;
        towards(postLP_, o, 0.3f);
        buffer[i] = (0.4f * postLP_ + 0.6f * o) * out * 0.7f;
    }
}

bool DistortionDSP::stateIsFinite() const noexcept
{
    return inputHP_.isFinite() && allFinite({preLP_, toneLP_, toneHP_, postLP_, dcOffset_});
}

void DistortionDSP::reset() noexcept
{
    inputHP_ = {};
    preLP_ = toneLP_ = toneHP_ = postLP_ = dcOffset_ = 0.0f;
}

} // namespace qv
