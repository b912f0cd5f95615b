#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

namespace qv {

/// Ring modulation by a wobbling carrier between 10 Hz and 500 Hz, with feedback, an optional pulse
/// and a soft clipper.
class PlasmaDSP final : public DSPEffect {
public:
    PlasmaDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> mix{0.35f};
    /// Carrier 0...1, mapped to 10 Hz...500 Hz.
    RelaxedAtomic<float> frequency{0.5f};
    RelaxedAtomic<float> chaos{0.3f};
    RelaxedAtomic<float> saturation{0.4f};
    RelaxedAtomic<float> pulse{0.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float carrierPhase_ = 0.0f;
    float lfoPhase_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float chaosLFOPhase_ = 0.0f;
};

} // namespace qv
