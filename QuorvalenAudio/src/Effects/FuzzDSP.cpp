#include "QuorvalenAudio/Effects/FuzzDSP.h"

#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

// Transistor-style clipping around thresholds set by the bias voltage v.
float fuzzClip(float s, float v) noexcept
{
    if (s > 0.0f) {
        const float theta = 0.3f * v;
        return s > theta ? theta + (1.0f - theta) * tanhOf(2.0f * (s - theta)) : s;
    }
    const float theta = -0.6f * v;
    return s < theta ? theta - tanhOf(std::fabs(s - theta)) * (1.0f - v) : s;
}

} // namespace

// The wobble's sine restarts with every buffer, so the first values it takes are the same in every
// buffer: they are worked out once, by the same library function, while nothing renders.
FuzzDSP::FuzzDSP() : DSPEffect(false)
{
    for (std::size_t n = 0; n < wobbleSines_.size(); ++n) {
        wobbleSines_[n] = std::sin(0.001f * static_cast<float>(n));
    }
}

float FuzzDSP::wobbleSine(int n) const noexcept
{
    const auto index = static_cast<std::size_t>(n);
    return index < wobbleSines_.size() ? wobbleSines_[index] : std::sin(0.001f * static_cast<float>(n));
}

void FuzzDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void FuzzDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float f = clampParameter(fuzz, 0.0f, 1.0f);
    const float t = clampParameter(tone, 0.0f, 1.0f);
    const float out = clampParameter(level, 0.0f, 1.0f);
    const float b = clampParameter(bias, 0.0f, 1.0f);
    const float c = std::exp(-314.15924f / sampleRate);
    const float drive = 200.0f * f + 5.0f;
    const float gateLevel = 0.05f * clampParameter(gate, 0.0f, 1.0f);
    const float gateDivisor = std::max(0.001f, gateLevel);
    const float biasStep = (0.7f * b + 0.3f) * 0.0001f;
    const float wobble = (1.0f - b) * 0.3f;
    const float rectify = f > 0.6f ? 0.3f * ((f - 0.6f) * 2.5f) : 0.0f;
    // The tone is read once per buffer, so its coefficient is the same for every sample.
    const float toneCoef = cornerCoefficient(t * 2000.0f + 200.0f, sampleRate);
    for (int n = 0; n < frameCount; ++n) {
        float h = inputHP_.process(towards(inputLP_, buffer[n], 0.4f), c);
        if (std::fabs(h) < gateLevel) {
            h = h * std::fabs(h) / gateDivisor;
        }
        biasVoltage_ = 0.9999f * biasVoltage_ + biasStep;
        // The wobble restarts with every buffer.
        const float v = biasVoltage_ + wobbleSine(n) * wobble;
        float s = fuzzClip(h * drive, v);
        if (f > 0.6f) {
            s = rectify * (2.0f * std::fabs(s) - 1.0f) + (1.0f - rectify) * s;
        }
        towards(toneLP_, s, 1.0f - toneCoef);
        const float o = t * (s - toneLP_) + (1.0f - t) * toneLP_;
        towards(outputLP_, o, 0.3f);
        buffer[n] = tanhOf(0.3f * outputLP_ + 0.7f * o) * out * 0.5f;
    }
}

bool FuzzDSP::stateIsFinite() const noexcept
{
    return inputHP_.isFinite() && allFinite({inputLP_, toneLP_, outputLP_, biasVoltage_});
}

void FuzzDSP::reset() noexcept
{
    inputHP_ = {};
    inputLP_ = toneLP_ = outputLP_ = 0.0f;
    biasVoltage_ = 0.5f;
}

} // namespace qv
