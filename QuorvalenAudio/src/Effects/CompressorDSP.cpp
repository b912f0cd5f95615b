/*
 * Reduces the level of loud passages. Each sample updates a running RMS level, which is smoothed
 * into an envelope, converted to dB and mapped by gainChangeDB() to a target gain. That gain is
 * smoothed again and applied, with makeup gain, to a delayed copy of the input, so the gain starts
 * to move before the sound that caused it comes out.
 */
#include "QuorvalenAudio/Effects/CompressorDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

struct Curve {
    float threshold;
    float halfKnee;
    float kneeDivisor;
    float ratio;
    float slope;
};

// Gain change in dB for a level in dB: none below the knee, the ratio line above it, and a cubic in
// between that meets both.
float gainChangeDB(float level, const Curve& c) noexcept
{
    if (level < c.threshold - c.halfKnee) {
        return 0.0f;
    }
    if (level > c.threshold + c.halfKnee) {
        // With threshold -20, ratio 4 and level -10 this gives 2.5 - 20 + 10 = -7.5 dB.
        return (level - c.threshold) / c.ratio + c.threshold - level;
    }
    const float d = level - (c.threshold - c.halfKnee);
    const float scaled = d / c.kneeDivisor;
    // At the top of the knee scaled is 1 and the result is -0.5·slope·knee, the same as the ratio
    // line. For a 6 dB knee and ratio 4, both give -2.25 dB.
    return -0.5f * c.slope * scaled * scaled * d;
}

} // namespace

void CompressorDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

float CompressorDSP::rmsLevel(float x) noexcept
{
    // Swapping the oldest square for the newest avoids summing the window for each sample.
    rmsSum_ -= rmsBuffer_[rmsIndex_];
    rmsBuffer_[rmsIndex_] = x * x;
    rmsSum_ += x * x;
    rmsIndex_ = (rmsIndex_ + 1) % rmsLength;
    const float meanSquare = rmsSum_ / static_cast<float>(rmsLength);
    // Rounding in the running sum can leave it slightly below zero, where the square root would be
    // NaN.
    return meanSquare > 0.0f ? std::sqrt(meanSquare) : 0.0f;
}

void CompressorDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    // The weight of the old value per sample: 10 ms at 48 kHz is 480 samples, giving about 0.998.
    const float a = std::exp(-1.0f / (clampParameter(attack, 0.001f, 0.1f) * sampleRate));
    const float r = std::exp(-1.0f / (sampleRate * clampParameter(release, 0.05f, 0.5f)));
    const float makeup = std::pow(10.0f, clampParameter(makeupGain, 0.0f, 24.0f) / 20.0f);
    const float kneeWidth = clampParameter(knee, 0.0f, 24.0f);
    const float R = clampParameter(ratio, 1.0f, 20.0f);
    // The 0.01 floor keeps the knee formula from dividing by zero when the knee is 0.
    const Curve curve{clampParameter(threshold, -40.0f, 0.0f), 0.5f * kneeWidth, std::max(0.01f, kneeWidth),
                      R, 1.0f - 1.0f / R};
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        const float level = rmsLevel(x);
        const float c = level > envelope_ ? a : r;
        envelope_ = (1.0f - c) * level + c * envelope_;
        if (!std::isfinite(envelope_)) {
            envelope_ = 0.0f;
        }
        // The floor caps silence at -200 dB instead of minus infinity.
        const float levelDB = 20.0f * std::log10(std::max(1e-10f, envelope_));
        const float target = std::pow(10.0f, gainChangeDB(levelDB, curve) / 20.0f);
        // A falling gain means more compression, so it takes the attack time.
        const float g = target < currentGain_ ? a : r;
        currentGain_ = (1.0f - g) * target + g * currentGain_;
        if (!std::isfinite(currentGain_)) {
            currentGain_ = 1.0f;
        }
        // Read before the slot is overwritten, this is the input from lookaheadSamples samples
        // ago.
        const float delayed = lookaheadBuffer_[lookaheadIndex_];
        lookaheadBuffer_[lookaheadIndex_] = x;
        lookaheadIndex_ = (lookaheadIndex_ + 1) % lookaheadSamples;
        buffer[i] = delayed * currentGain_ * makeup;
    }
}

bool CompressorDSP::stateIsFinite() const noexcept
{
    // render() repairs the envelope and gain itself, but a square that overflows stays in rmsSum_
    // until this test sees it.
    return allFinite({envelope_, rmsSum_, currentGain_});
}

void CompressorDSP::reset() noexcept
{
    envelope_ = 0.0f;
    currentGain_ = 1.0f;
    lookaheadBuffer_.fill(0.0f);
    lookaheadIndex_ = 0;
    rmsBuffer_.fill(0.0f);
    rmsIndex_ = 0;
    rmsSum_ = 0.0f;
}

} // namespace qv
