/*
 * Ring-modulates the input with a sine carrier of 10 to 500 Hz whose phase a slower LFO shakes.
 * The product then passes an optional pulsing gain and soft clipper before it is mixed with the
 * dry signal. The processed sample also feeds the next one, and the phases carry over between
 * calls, so consecutive blocks join without a jump.
 */
#include "QuorvalenAudio/Effects/PlasmaDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <cmath>

namespace qv {
namespace {

// Soft clipper, continuous at |v| = 0.5 and approaching 1.55 / k.
float plasmaClip(float y, float saturationAmount) noexcept
{
    const float k = 1.0f + 3.0f * saturationAmount;
    const float v = y * k;
    const float magnitude = std::fabs(v);
    if (magnitude < 0.5f) {
        return 1.1f * v / k;
    }
    const float shaped = 0.55f + (magnitude - 0.5f) / (magnitude + 0.5f);
    return (v < 0.0f ? -shaped : shaped) / k;
}

} // namespace

void PlasmaDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void PlasmaDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float c = clampParameter(chaos, 0.0f, 1.0f);
    const float p = clampParameter(pulse, 0.0f, 1.0f);
    const float s = clampParameter(saturation, 0.0f, 1.0f);
    const float carrierInc = (10.0f + 490.0f * clampParameter(frequency, 0.0f, 1.0f)) / sampleRate;
    const float chaosInc = (0.1f + 2.0f * c) / sampleRate;
    const float pulseInc = (2.0f + 8.0f * p) / sampleRate;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        chaosLFOPhase_ = wrapPhase(chaosLFOPhase_ + chaosInc);
        carrierPhase_ = wrapPhase(carrierPhase_ + carrierInc);
        const float wobble = 0.1f * c * std::sin(6.283185f * chaosLFOPhase_);
        const float carrier = std::sin(6.283185f * (carrierPhase_ + wobble));
        // At full mix the gain swings from -0.4 to 1; at zero mix it is 1. As its magnitude never
        // exceeds 1 and at most 0.4 * 0.95 = 0.38 of the last result returns, the feedback dies
        // away even with the clipper's small-signal gain of 1.1.
        float y = (x + 0.4f * c * feedbackSample_) * (1.0f - 0.7f * m + 0.7f * m * carrier);
        if (p > 0.01f) {
            lfoPhase_ = wrapPhase(lfoPhase_ + pulseInc);
            // The gain moves between 1 and 1 - 0.5p, so a full pulse at most halves the signal.
            y = y * (1.0f - 0.25f * p * (1.0f + std::sin(-6.283185f * lfoPhase_)));
        }
        if (s > 0.01f) {
            y = plasmaClip(y, s);
        }
        feedbackSample_ = 0.95f * y;
        buffer[i] = m * y + (1.0f - m) * x;
    }
}

bool PlasmaDSP::stateIsFinite() const noexcept
{
    return allFinite({carrierPhase_, lfoPhase_, feedbackSample_, chaosLFOPhase_});
}

void PlasmaDSP::reset() noexcept
{
    carrierPhase_ = 0.0f;
    lfoPhase_ = 0.0f;
    feedbackSample_ = 0.0f;
    chaosLFOPhase_ = 0.0f;
}

} // namespace qv
