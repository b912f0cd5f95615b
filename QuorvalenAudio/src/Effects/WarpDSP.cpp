/*
 * Writes the input with some feedback into a delay line, reads it at a distance swept by an LFO,
 * adds a little modulated dry signal and optionally drives the sum. In each sample the write
 * precedes the read, and advance comes after both.
 */
#include "QuorvalenAudio/Effects/WarpDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {

WarpDSP::WarpDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void WarpDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    delayBuffer_.allocateFor(0.011f, sampleRate, 4096);
    reset();
}

void WarpDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float warp = clampParameter(warpAmount, 0.0f, 1.0f);
    const float sweep = clampParameter(flanger, 0.0f, 1.0f);
    const float driveAmount = clampParameter(drive, 0.0f, 1.0f);
    // Halved at the write, so at most 0.45 of the previous written sample returns and the
    // recursion dies away.
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const float lfoInc = (0.1f + 5.0f * clampParameter(speed, 0.0f, 1.0f)) / sampleRate;
    const float minDelay = 0.5f * sampleRate / 1000.0f;
    const float span = 10.0f * sampleRate / 1000.0f - minDelay;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        // The feedback takes the previously written sample, not the delayed output.
        delayBuffer_.write(x + 0.5f * fb * delayBuffer_.lastWritten());
        lfoPhase_ = wrapPhase(lfoPhase_ + lfoInc);
        const float p = lfoPhase_;
        // Sine plus a half-size triangle, divided by 1.5 to stay within -1...1.
        const float mod =
            (std::sin(6.283185f * p) + 0.5f * (1.0f - 2.0f * std::fabs(2.0f * p - 1.0f))) / 1.5f;
        const float ratio = std::exp2(warp * mod / 12.0f);
        // At 48 kHz with full sweep, mod from -1 to 1 spans 24 to 480 samples; with no sweep the
        // delay rests at 24.
        const float delay = minDelay + (mod + 1.0f) * 0.5f * span * sweep;
        const float d = delayBuffer_.readBehind(delay);
        float y = d + 0.3f * warp * (ratio - 1.0f) * x;
        if (driveAmount > 0.01f) {
            const float k = 2.0f * driveAmount + 1.0f;
            y = tanhOf(y * k) / k * 1.2f;
        }
        delayBuffer_.advance();
        buffer[i] = m * y + (1.0f - m) * x;
    }
}

bool WarpDSP::stateIsFinite() const noexcept
{
    return std::isfinite(lfoPhase_);
}

void WarpDSP::reset() noexcept
{
    delayBuffer_.clear();
    lfoPhase_ = 0.0f;
}

} // namespace qv
