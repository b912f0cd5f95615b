/*
 * Sends each sample through a compressor, a saturator, a delay modulated by two LFOs, a lowpass
 * and added noise, in that order, then mixes it with the dry input. A stage whose knob is at 0.01
 * or below is skipped and its state stands still until it is used again.
 */
#include "QuorvalenAudio/Effects/TapeDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Asymmetric: positive peaks are squashed harder than negative ones.
float tapeSaturate(float y, float amount) noexcept
{
    const float k = 1.0f + 2.0f * amount;
    const float v = y * k;
    const float a = v > 0.0f ? 0.4f : -0.3f;
    // a takes the sign of v, so the divisor never falls below 1. At amount 1, k is 3: an input of
    // 1 gives 3 / 2.2 / 2.4 = 0.57, and -1 gives -3 / 1.9 / 2.4 = -0.66.
    return v / (1.0f + a * v) / (0.8f * k);
}

} // namespace

TapeDSP::TapeDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void TapeDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    delayBuffer_.allocateFor(0.026f, sampleRate, 8192);
    reset();
}

void TapeDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float sr = sampleRate;
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float wf = clampParameter(wowFlutter, 0.0f, 1.0f);
    const float sat = clampParameter(saturation, 0.0f, 1.0f);
    const float hissLevel = clampParameter(hiss, 0.0f, 1.0f);
    const float ageAmount = clampParameter(age, 0.0f, 1.0f);
    const float comp = clampParameter(compression, 0.0f, 1.0f);
    const float tapeSpeed = clampParameter(speed, 0.0f, 1.0f);
    const float attack = std::exp(-1.0f / (0.01f * sr));
    const float release = std::exp(-1.0f / (0.1f * sr));
    const float hc = std::exp(-6.283185f * (12000.0f - 9000.0f * ageAmount) / sr);
    const float wowInc = (0.3f + 0.7f * (1.0f - tapeSpeed)) / sr;
    const float flutterInc = (3.0f + 7.0f * tapeSpeed) / sr;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        float y = x;
        if (comp > 0.01f) {
            const float c = std::fabs(x) > compEnvelope_ ? attack : release;
            compEnvelope_ = c * compEnvelope_ + (1.0f - c) * std::fabs(x);
            if (compEnvelope_ > 0.3f) {
                const float ratio = 2.0f + 4.0f * comp;
                const float reduction =
                    (1.0f - 1.0f / ratio) * (compEnvelope_ - 0.3f) / std::max(compEnvelope_, 0.001f);
                // Above 0.3 the excess is divided by the ratio. With comp 1 the ratio is 6, so an
                // envelope of 0.6 gives a reduction of 0.417 and a level of 0.6 * 0.583 = 0.35,
                // which is 0.3 + 0.3 / 6. The gain never drops below 0.3.
                y = x * std::max(1.0f - reduction, 0.3f);
            }
        }
        if (sat > 0.01f) {
            y = tapeSaturate(y, sat);
        }
        if (wf > 0.01f) {
            delayBuffer_.write(y);
            wowPhase_ = wrapPhase(wowPhase_ + wowInc);
            flutterPhase_ = wrapPhase(flutterPhase_ + flutterInc);
            const float mod =
                0.7f * std::sin(6.283185f * wowPhase_) + 0.3f * std::sin(6.283185f * flutterPhase_);
            // mod stays within -1 and 1, so the delay runs from 15 to 25 ms, inside the 26 ms
            // requested in prepare.
            const float delay = (20.0f + 5.0f * wf * mod) * sr / 1000.0f;
            y = delayBuffer_.readBehind(delay);
            delayBuffer_.advance();
        }
        if (ageAmount > 0.01f) {
            highCutZ1_ = highCutZ1_ + (1.0f - hc) * (y - highCutZ1_);
            y = (1.0f - 0.7f * ageAmount) * y + 0.7f * ageAmount * highCutZ1_;
        }
        if (hissLevel > 0.01f) {
            noiseState_ = noiseState_ * 1103515245u + 12345u;
            // Maps the generator's 32-bit value to -1...1. reset does not restart noiseState_, so
            // the noise sequence simply continues.
            const float r = 2.0f * (static_cast<float>(noiseState_) / 4294967296.0f - 0.5f);
            y = y + hissLevel * r * 0.02f;
        }
        buffer[i] = m * y + (1.0f - m) * x;
    }
}

bool TapeDSP::stateIsFinite() const noexcept
{
    return allFinite({wowPhase_, flutterPhase_, compEnvelope_, highCutZ1_});
}

void TapeDSP::reset() noexcept
{
    delayBuffer_.clear();
    wowPhase_ = 0.0f;
    flutterPhase_ = 0.0f;
    compEnvelope_ = 0.0f;
    highCutZ1_ = 0.0f;
}

} // namespace qv
