/*
 * Varies the volume with an LFO that goes from sine through triangle to square. Above a harmonic
 * setting of 0.1 it also splits the signal into a low and a high band and moves them with two LFOs
 * half a cycle apart.
 */
#include "QuorvalenAudio/Effects/TremoloDSP.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"
#include "QuorvalenAudio/Effects/Tanh.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// LFO value in -1...1 for a phase in cycles and the wave knob.
float tremoloShape(float p, float wave) noexcept
{
    if (wave < 0.33f) {
        return std::sin(6.283185f * p);
    }
    if (wave < 0.66f) {
        const float m = (wave - 0.33f) * 3.0f;
        const float triangle = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        return m * triangle + (1.0f - m) * std::sin(6.283185f * p);
    }
    // The square hardens as k falls from 1 to 0.1: its level is tanh(1) = 0.76 at wave 0.66 and
    // practically 1 from 0.96 on.
    const float k = std::max(0.1f, 1.0f - 3.0f * (wave - 0.66f));
    const float square = p < 0.5f ? 1.0f : -1.0f;
    return tanhOf(square / k);
}

} // namespace

void TremoloDSP::prepare(float /*sampleRate*/, int /*maximumBlock*/) {}

void TremoloDSP::render(float* buffer, int frameCount, float sampleRate) noexcept
{
    const float step = clampParameter(rate, 0.5f, 15.0f) / sampleRate;
    const float d = clampParameter(depth, 0.0f, 1.0f);
    const float shape = clampParameter(wave, 0.0f, 1.0f);
    const float h = clampParameter(harmonic, 0.0f, 1.0f);
    for (int i = 0; i < frameCount; ++i) {
        const float x = buffer[i];
        lfoPhase_ = wrapPhase(lfoPhase_ + step);
        // Advanced even when only the first LFO is heard, so the half cycle set by reset is kept.
        lfoPhase2_ = wrapPhase(lfoPhase2_ + step);
        const float a1 = (tremoloShape(lfoPhase_, shape) + 1.0f) * d * 0.5f;
        if (h <= 0.1f) {
            buffer[i] = x * (1.0f - a1);
            continue;
        }
        const float a2 = (tremoloShape(lfoPhase2_, shape) + 1.0f) * d * 0.5f;
        lpState_ = lpState_ + (x - lpState_) * 0.15f;
        const float low = lpState_;
        const float high = x - low;
        // At h = 1 the first term vanishes, leaving low * (1 - a1) + high * (1 - a2).
        buffer[i] =
            x * (1.0f - h) * (1.0f - a1 * (1.0f - h)) + low * (1.0f - h * a1) + high * (1.0f - h * a2);
    }
}

bool TremoloDSP::stateIsFinite() const noexcept
{
    return allFinite({lfoPhase_, lfoPhase2_, lpState_});
}

void TremoloDSP::reset() noexcept
{
    lfoPhase_ = 0.0f;
    lfoPhase2_ = 0.5f;
    lpState_ = 0.0f;
}

} // namespace qv
