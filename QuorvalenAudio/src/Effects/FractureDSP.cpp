#include "QuorvalenAudio/Effects/FractureDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {

void FractureDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void FractureDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float attack = std::exp(-1.0f / (attackTime * sampleRate));
    const float release = std::exp(-1.0f / (releaseTime * sampleRate));
    const float m = clampParameter(mix, 0.0f, 1.0f);
    const float crushAmount = clampParameter(crush, 0.0f, 1.0f);
    const float reduce = clampParameter(sampleReduce, 0.0f, 1.0f);
    const float dyn = clampParameter(dynamics, 0.0f, 1.0f);
    const float dist = clampParameter(distortion, 0.0f, 1.0f);
    const float gateLevel = 0.1f * clampParameter(gate, 0.0f, 1.0f);
    const int hold = static_cast<int>(32.0f * reduce + 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        const float level = std::fabs(x);
        const float c = level > envelope_ ? attack : release;
        envelope_ = c * envelope_ + (1.0f - c) * level;
        // Above the middle the crushing follows the playing strength; below it, it grows as notes decay.
        const float depth = dyn > 0.5f ? (dyn - 0.5f) * envelope_ : (0.5f - dyn) * (1.0f - envelope_);
        const int bits = std::max(2, 16 - static_cast<int>((2.0f * depth + 0.5f) * crushAmount * 14.0f));
        const float q = std::ldexp(1.0f, bits);
        float y = std::round(x * q) / q;
        if (reduce > 0.01f) {
            holdCounter_ += 1;
            if (holdCounter_ >= hold) {
                holdSample_ = y;
                holdCounter_ = 0;
            } else {
                y = holdSample_;
            }
        }
        if (dist > 0.01f) {
            y = tanhOf(y * (1.0f + 4.0f * dist)) / (1.0f + 0.3f * dist);
        }
        if (gateLevel > 0.001f && envelope_ < gateLevel) {
            y = y * envelope_ / gateLevel;
        }
        buffer[i] = m * y + (1.0f - m) * x;
    }
}

bool FractureDSP::stateIsFinite() const noexcept
{
    return allFinite({envelope_, holdSample_});
}

void FractureDSP::reset() noexcept
{
    envelope_ = 0.0f;
    holdSample_ = 0.0f;
    holdCounter_ = 0;
}

} // namespace qv
