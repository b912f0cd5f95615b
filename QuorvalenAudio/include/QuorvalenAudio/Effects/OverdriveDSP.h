#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/OnePole.h"

namespace qv {

/// Asymmetric tanh overdrive with a second soft clipper and a tone blend; its output never exceeds
/// 1.25 in magnitude.
class OverdriveDSP final : public DSPEffect {
public:
    OverdriveDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> drive{0.4f};
    RelaxedAtomic<float> tone{0.5f};
    RelaxedAtomic<float> level{0.7f};
    RelaxedAtomic<float> asymmetry{0.2f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    OnePoleHighPass inputHP_;
    float stage1LP_ = 0.0f;
    float stage2LP_ = 0.0f;
    float toneLP_ = 0.0f;
    float toneHP_ = 0.0f;
};

} // namespace qv
