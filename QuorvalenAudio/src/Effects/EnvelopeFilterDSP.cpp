#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

float filterOutput(const StateVariableFilter& filter, int mode) noexcept
{
    switch (mode) {
    case 0:
        return filter.lp * 1.2f;
    case 1:
        return filter.bp * 2.0f;
    case 2:
        return filter.hp * 1.3f;
    default:
        return filter.bp * 1.5f;
    }
}

} // namespace

void EnvelopeFilterDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void EnvelopeFilterDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float a = std::exp(-1.0f / (clampParameter(attack, 0.001f, 0.1f) * sampleRate));
    const float r = std::exp(-1.0f / (clampParameter(decay, 0.01f, 2.0f) * sampleRate));
    const float sens = clampParameter(sensitivity, 0.0f, 1.0f);
    const float sweepRange = clampParameter(range, 0.0f, 1.0f);
    const float resonance = clampParameter(q, 0.0f, 1.0f);
    const bool up = clampParameter(direction, -1.0f, 1.0f) >= 0.0f;
    const int outputMode = mode;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        const float level = std::fabs(x);
        envelope_ = envelope_ < level ? (1.0f - a) * level + a * envelope_ : r * envelope_;
        const float e = envelope_ * sens;
        const float s = std::min(10.0f * e, 1.0f) * sweepRange;
        const float target = (up ? s : sweepRange - s) * 2400.0f + 100.0f;
        smoothedFreq_ += (target - smoothedFreq_) * 0.1f;
        // Louder playing also sharpens the peak.
        const float Q = 3.0f * e + 10.0f * resonance + 1.5f;
        filter_.step(x, 2.0f * std::sin(smoothedFreq_ * 3.1415925f / sampleRate), Q);
        buffer[i] = tanhOf(0.2f * x + filterOutput(filter_, outputMode));
    }
}

bool EnvelopeFilterDSP::stateIsFinite() const noexcept
{
    return allFinite({envelope_, filter_.lp, filter_.bp, filter_.hp, smoothedFreq_});
}

void EnvelopeFilterDSP::reset() noexcept
{
    envelope_ = 0.0f;
    filter_.reset();
    smoothedFreq_ = 200.0f;
}

} // namespace qv
