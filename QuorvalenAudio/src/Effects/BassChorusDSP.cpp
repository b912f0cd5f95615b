/*
 * Thickens a bass signal by chorusing its upper part only. A one-pole low-pass splits off the
 * lows, which go out dry, while the rest feeds a delay line read by two moving taps. Block
 * processing goes through render(), which carries the filter state and LFO phase from block to
 * block.
 */
#include "QuorvalenAudio/Effects/BassChorusDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {

BassChorusDSP::BassChorusDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void BassChorusDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    // 4096 samples hold the longest tap, (0.011 + 0.003) s, up to 292 kHz.
    line_.allocateFor(0.015f, sampleRate, 4096);
    reset();
}

void BassChorusDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float sr = sampleRate;
    // 1256.637 is 2π·200, a split near 200 Hz; at 48 kHz a is about 0.026.
    const float a = 1.0f - std::exp(-1256.637f / sr);
    const float increment = clampParameter(rate, 0.1f, 5.0f) / sr;
    const float depthSamples = clampParameter(depth, 0.0f, 1.0f) * 0.003f * sr;
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float base1 = 0.008f * sr;
    const float base2 = 0.011f * sr;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        lowState_ = lowState_ + a * (x - lowState_);
        const float low = lowState_;
        const float high = x - low;
        line_.write(high);
        lfoPhase_ = wrapPhase(lfoPhase_ + increment);
        const float theta = 6.283185f * lfoPhase_;
        // Sine and cosine keep the taps a quarter cycle apart. At 48 kHz and full depth they swing
        // 384±144 and 528±144 samples.
        const float tap1 = line_.readBehind(std::sin(theta) * depthSamples + base1);
        const float tap2 = line_.readBehind(std::cos(theta) * depthSamples + base2);
        buffer[i] = low + high * (1.0f - m) + (tap1 + tap2) * 0.5f * m;
        line_.advance();
    }
}

bool BassChorusDSP::stateIsFinite() const noexcept
{
    return allFinite({lfoPhase_, lowState_});
}

void BassChorusDSP::reset() noexcept
{
    line_.clear();
    lfoPhase_ = 0.0f;
    lowState_ = 0.0f;
}

} // namespace qv
