#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

namespace qv {

/// Amplitude modulation with a sine, triangle or square LFO, and a harmonic mode in which a low and a
/// high band swing half a cycle apart.
class TremoloDSP final : public DSPEffect {
public:
    TremoloDSP() : DSPEffect(false) {}

    /// Hz, 0.5...15.
    RelaxedAtomic<float> rate{5.0f};
    RelaxedAtomic<float> depth{0.5f};
    /// 0 sine, towards 0.5 triangle, from 0.66 a square that sharpens as it rises.
    RelaxedAtomic<float> wave{0.0f};
    RelaxedAtomic<float> harmonic{0.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float lfoPhase_ = 0.0f;
    float lfoPhase2_ = 0.5f;
    float lpState_ = 0.0f;
};

} // namespace qv
