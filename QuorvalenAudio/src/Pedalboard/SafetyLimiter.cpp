/*
 * Keeps finite samples within the ceiling: the gain falls at once on the sample that needs it,
 * with no look-ahead, and climbs back gradually.
 */
#include "QuorvalenAudio/Pedalboard/SafetyLimiter.h"

#include <algorithm>
#include <cmath>

namespace qv {

void SafetyLimiter::prepare(double sampleRate) noexcept
{
    // With no further peaks, the gap to full gain shrinks to about 37 % in releaseSeconds.
    release_ = static_cast<float>(1.0 - std::exp(-1.0 / (releaseSeconds * std::max(sampleRate, 1.0))));
    reset();
}

void SafetyLimiter::process(float* buffer, int frames) noexcept
{
    for (int i = 0; i < frames; ++i) {
        const float magnitude = std::fabs(buffer[i]);
        const float allowed = magnitude > ceiling ? ceiling / magnitude : 1.0f;
        if (allowed < gain_)
            gain_ = allowed;
        else
            gain_ += (allowed - gain_) * release_;
        // The product can round a hair above the ceiling.
        buffer[i] = std::clamp(buffer[i] * gain_, -ceiling, ceiling);
    }
}

} // namespace qv
