#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

namespace qv {

/// Clean boost with bass and treble shelves (±12 dB) and a safety saturator above 0.95.
class BoostDSP final : public DSPEffect {
public:
    BoostDSP() : DSPEffect(false) {}

    /// dB, 0...24.
    RelaxedAtomic<float> gain{6.0f};
    RelaxedAtomic<float> bass{0.5f};
    RelaxedAtomic<float> treble{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float bassState1_ = 0.0f;
    float bassState2_ = 0.0f;
    float trebleState1_ = 0.0f;
    float trebleState2_ = 0.0f;
};

} // namespace qv
