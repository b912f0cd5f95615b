#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

namespace qv {

/// A short modulated delay with filtered feedback; above a mix of 0.7 the wet signal is inverted.
class FlangerDSP final : public DSPEffect {
public:
    FlangerDSP();

    /// Hz, 0.05...2.
    RelaxedAtomic<float> rate{0.3f};
    RelaxedAtomic<float> depth{0.4f};
    /// 0...0.95.
    RelaxedAtomic<float> feedback{0.3f};
    RelaxedAtomic<float> mix{0.3f};
    /// Minimum delay, 0...1 (0.1 ms up to 3.1 ms).
    RelaxedAtomic<float> manual{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    DelayLine delayBuffer_;
    float lfoPhase_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float fbLP_ = 0.0f;
    float fbHP_ = 0.0f;
};

} // namespace qv
