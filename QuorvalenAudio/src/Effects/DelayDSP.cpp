/*
 * Repeats the input after 50 ms to 1 s, with a slight wobble in the delay time. Each sample read
 * from the line passes a high-pass, a low-pass smoother and a soft limiter; the result is both
 * heard and fed back into the line. Filter states and the modulation phase persist between blocks.
 */
#include "QuorvalenAudio/Effects/DelayDSP.h"

#include "QuorvalenAudio/Effects/OnePole.h"
#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int minimumLineLength = 192000;
constexpr float longestTime = 1.0f;

} // namespace

DelayDSP::DelayDSP() : DSPEffect(false)
{
    // Gives render() a line to work on before any outside call to prepare().
    prepare(96000.0f, 0);
}

void DelayDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    // The longest time plus the modulation swing, with room to spare.
    delayBuffer_.allocateFor(longestTime + 0.01f, sampleRate, minimumLineLength);
    reset();
}

void DelayDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float sr = sampleRate;
    // Leaves room for the full 2 ms swing inside the line. With 192000 samples at 48 kHz the limit
    // is 191902, far above the 48000 of a one-second delay.
    const float longest = static_cast<float>(delayBuffer_.length() - 2) - 0.002f * sr;
    const float D = std::floor(std::min(clampParameter(time, 0.05f, longestTime) * sr, longest));
    const float step = clampParameter(modRate, 0.0f, 10.0f) / sr;
    // At most 96 samples at 48 kHz, well below the shortest delay of 2400.
    const float swing = clampParameter(modDepth, 0.0f, 1.0f) * 0.002f * sr;
    const float c = cornerCoefficient(clampParameter(lowCut, 20.0f, 500.0f), sr);
    const float k = 1.0f - cornerCoefficient(clampParameter(highCut, 1000.0f, 12000.0f), sr);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const float m = clampParameter(mix, 0.0f, 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        modPhase_ = wrapPhase(modPhase_ + step);
        const float mod = -std::sin(6.283185f * modPhase_);
        const float r =
            delayBuffer_.interpolate(static_cast<float>(delayBuffer_.writeIndex()) - D + mod * swing);
        const float h = repeatHP_.process(r, c);
        towards(lpState_, h, k);
        // Each pass is softly limited, so even full feedback cannot grow without bound.
        const float w = tanhOf(1.2f * lpState_) / 1.2f;
        // Feedback scales only what returns to the line, so at zero feedback one repeat is still
        // heard.
        delayBuffer_.push(x + fb * w);
        buffer[i] = w * m + x * (1.0f - m);
    }
}

bool DelayDSP::stateIsFinite() const noexcept
{
    return repeatHP_.isFinite() && allFinite({lpState_, modPhase_});
}

void DelayDSP::reset() noexcept
{
    delayBuffer_.clear();
    lpState_ = 0.0f;
    repeatHP_ = {};
    modPhase_ = 0.0f;
}

} // namespace qv
