#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/OnePole.h"

namespace qv {

/// Hard-kneed distortion with a DC-biased drive, a clamp to ±1, DC tracking and a tone blend.
class DistortionDSP final : public DSPEffect {
public:
    DistortionDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> gain{0.4f};
    RelaxedAtomic<float> tone{0.5f};
    RelaxedAtomic<float> level{0.5f};
    RelaxedAtomic<float> character{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    OnePoleHighPass inputHP_;
    float preLP_ = 0.0f;
    float toneLP_ = 0.0f;
    float toneHP_ = 0.0f;
    float postLP_ = 0.0f;
    float dcOffset_ = 0.0f;
};

} // namespace qv
