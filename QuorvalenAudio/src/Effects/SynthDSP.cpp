/*
 * Follows the input's level and its pitch, the latter from the spacing of zero crossings, and uses
 * both to drive a square at half the detected frequency and a sine at a quarter of it. These join
 * the dry signal, pass an optional drive stage and end in a four-stage lowpass whose cutoff opens
 * with the level. The pitch must be tracked on every sample, even with both oscillators off, since
 * the crossing counter measures time in samples.
 */
#include "QuorvalenAudio/Effects/SynthDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {

void SynthDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

// Half periods of 10 samples or fewer (noise) and of 2000 or more (very low) leave the pitch in place.
void SynthDSP::track(float x, float sampleRate) noexcept
{
    // A sample of exactly zero is no crossing itself; the next non-zero one is, on whichever side
    // it falls.
    const bool crossing = (lastSample_ <= 0.0f && x > 0.0f) || (lastSample_ >= 0.0f && x < 0.0f);
    if (crossing) {
        const float halfPeriod = zeroCrossings_[zeroCrossIndex_];
        if (halfPeriod > 10.0f && halfPeriod < 2000.0f) {
            // At 48 kHz a half period of 240 samples gives 48000 / 240 * 0.5 = 100 Hz.
            detectedFreq_ = sampleRate / halfPeriod * 0.5f;
        }
        zeroCrossIndex_ = (zeroCrossIndex_ + 1) % static_cast<int>(zeroCrossings_.size());
        zeroCrossings_[zeroCrossIndex_] = 0.0f;
    }
    // The current slot counts samples since the last crossing. In long silence it grows past 2000,
    // so the first crossing afterwards keeps the old pitch.
    zeroCrossings_[zeroCrossIndex_] += 1.0f;
    lastSample_ = x;
}

float SynthDSP::ladder(float u, float g0, float feedbackAmount) noexcept
{
    const float g = 1.16f * g0;
    // The feedback is the fourth stage's output from the previous sample. Squashing the sum with
    // tanhOf bounds what enters the stages, however high the resonance.
    const float v = tanhOf(u - feedbackAmount * (1.0f - 0.15f * g * g) * delay_[3]);
    float input = v;
    for (std::size_t i = 0; i < stage_.size(); ++i) {
        stage_[i] += g * (input - stage_[i]);
        delay_[i] = stage_[i];
        input = stage_[i];
    }
    return stage_[3];
}

void SynthDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float octaveLevel = clampParameter(octave, 0.0f, 1.0f);
    const float subLevel = clampParameter(subOctave, 0.0f, 1.0f);
    const float baseCutoff = 100.0f + 4900.0f * clampParameter(filterFreq, 0.0f, 1.0f);
    const float feedbackAmount = clampParameter(resonance, 0.0f, 1.0f) * 3.8f;
    const float drive = clampParameter(saturation, 0.0f, 1.0f);
    const float envelopeAmount = clampParameter(envelope, 0.0f, 1.0f);
    const float attack = std::exp(-1.0f / (0.001f * sampleRate));
    const float release = std::exp(-1.0f / (0.05f * sampleRate));
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        const float c = std::fabs(x) > envValue_ ? attack : release;
        envValue_ = envValue_ + (1.0f - c) * (std::fabs(x) - envValue_);
        track(x, sampleRate);
        float o = 0.0f;
        if (octaveLevel > 0.01f) {
            octavePhase_ = wrapPhase(octavePhase_ + detectedFreq_ * 0.5f / sampleRate);
            o = (octavePhase_ < 0.5f ? envValue_ : -envValue_) * octaveLevel * 0.7f;
        }
        if (subLevel > 0.01f) {
            subPhase_ = wrapPhase(subPhase_ + detectedFreq_ * 0.25f / sampleRate);
            o += std::sin(6.283185f * subPhase_) * envValue_ * subLevel * 0.8f;
        }
        float y = (1.0f - 0.3f * (octaveLevel + subLevel)) * x + o;
        if (drive > 0.01f) {
            const float k = 3.0f * drive + 1.0f;
            y = tanhOf(y * k) / k * 1.1f;
        }
        // The 0.45 cap keeps the ladder's g at or below 1.16 * 0.45 = 0.522, so each stage moves
        // only part of the way to its input and cannot overshoot.
        const float g0 = std::min((envValue_ * envelopeAmount * 3000.0f + baseCutoff) / sampleRate, 0.45f);
        y = ladder(y, g0, feedbackAmount);
        buffer[i] = m * y + (1.0f - m) * x;
    }
}

bool SynthDSP::stateIsFinite() const noexcept
{
    // delay_ is left out because it repeats stage_ after each ladder call.
    return allFinite({stage_[0], stage_[1], stage_[2], stage_[3], envValue_, detectedFreq_, octavePhase_,
                      subPhase_, lastSample_});
}

void SynthDSP::reset() noexcept
{
    stage_.fill(0.0f);
    delay_.fill(0.0f);
    envValue_ = 0.0f;
    lastSample_ = 0.0f;
    octavePhase_ = 0.0f;
    subPhase_ = 0.0f;
    detectedFreq_ = 100.0f;
    zeroCrossings_.fill(0.0f);
    zeroCrossIndex_ = 0;
}

} // namespace qv
