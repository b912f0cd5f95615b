#include "QuorvalenAudio/Effects/WarpDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>
#include <cmath>

namespace qv {

WarpDSP::WarpDSP() : DSPEffect(false)
{
    prepare(96000.0f, 0);
}

void WarpDSP::prepare(float sampleRate, int /*maximumBlock*/)
{
    const int needed = static_cast<int>(std::ceil(0.011f * std::max(sampleRate, 96000.0f)));
    delayBuffer_.allocate(std::max(4096, needed));
    reset();
}

void WarpDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float warp = clampParameter(warpAmount, 0.0f, 1.0f);
    const float sweep = clampParameter(flanger, 0.0f, 1.0f);
    const float driveAmount = clampParameter(drive, 0.0f, 1.0f);
    const float fb = clampParameter(feedback, 0.0f, 0.9f);
    const float lfoInc = (0.1f + 5.0f * clampParameter(speed, 0.1f, 5.0f)) / sampleRate;
    const float minDelay = 0.5f * sampleRate / 1000.0f;
    const float span = 10.0f * sampleRate / 1000.0f - minDelay;
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        // The feedback takes the previously written sample, not the delayed output.
        const float prev = delayBuffer_[delayBuffer_.previous(writeIndex_)];
        delayBuffer_[writeIndex_] = x + 0.5f * fb * prev;
        lfoPhase_ = wrapPhase(lfoPhase_ + lfoInc);
        const float p = lfoPhase_;
        const float mod =
            (std::sin(6.283185f * p) + 0.5f * (1.0f - 2.0f * std::fabs(2.0f * p - 1.0f))) / 1.5f;
        const float ratio = std::exp2(warp * mod / 12.0f);
        const float delay = minDelay + (mod + 1.0f) * 0.5f * span * sweep;
        const float d = delayBuffer_.interpolate(static_cast<float>(writeIndex_) - delay);
        float y = d + 0.3f * warp * (ratio - 1.0f) * x;
        if (driveAmount > 0.01f) {
            const float k = 2.0f * driveAmount + 1.0f;
            y = std::tanh(y * k) / k * 1.2f;
        }
        writeIndex_ = delayBuffer_.next(writeIndex_);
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
    writeIndex_ = 0;
    lfoPhase_ = 0.0f;
}

} // namespace qv
