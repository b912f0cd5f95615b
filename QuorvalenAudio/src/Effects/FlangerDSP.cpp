#include "QuorvalenAudio/Effects/FlangerDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {

FlangerDSP::FlangerDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void FlangerDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    // The longest delay is 0.3 ms + 7 ms of sweep: 4800 samples cover 96 kHz.
    delayBuffer_.allocateFor(0.0105f, sampleRate, 4800);
    reset();
}

void FlangerDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float step = clampParameter(rate, 0.05f, 2.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.95f);
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float minimumDelay =
        clampParameter(manual, 0.0f, 1.0f) * 0.003f * sampleRate + 0.0001f * sampleRate;
    const float span = 0.007f * sampleRate - 0.0001f * sampleRate;
    const float wetSign = m > 0.7f ? -1.0f : 1.0f;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        lfoPhase_ = wrapPhase(lfoPhase_ + step);
        const float l = std::sin(6.283185f * lfoPhase_);
        const float delay = (l * d + 1.0f) * span * 0.5f + minimumDelay;
        const float w = delayBuffer_.readBehind(delay);
        fbLP_ = fbLP_ + (w - fbLP_) * 0.4f;
        fbHP_ = w - fbLP_;
        feedbackSample_ = (0.2f * fbHP_ + 0.8f * fbLP_) * fb;
        delayBuffer_.push(feedbackSample_ * 0.95f + x);
        buffer[i] = wetSign * w * m + x * (1.0f - 0.5f * m);
    }
}

bool FlangerDSP::stateIsFinite() const noexcept
{
    return allFinite({lfoPhase_, feedbackSample_, fbLP_, fbHP_});
}

void FlangerDSP::reset() noexcept
{
    delayBuffer_.clear();
    lfoPhase_ = 0.0f;
    feedbackSample_ = 0.0f;
    fbLP_ = 0.0f;
    fbHP_ = 0.0f;
}

} // namespace qv
