/*
 * Declares a bit-crushing pedal that the chain drives through DSPEffect, with relaxed atomics as
 * its controls and private state for the audio thread.
 */
#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

namespace qv {

/// Dynamic bit crushing that follows the playing strength, sample-rate reduction, distortion and an
/// envelope gate.
class FractureDSP final : public DSPEffect {
public:
    // Starts switched off, so process leaves the buffer bit-identical until isEnabled is set.
    FractureDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> mix{0.35f};
    RelaxedAtomic<float> crush{0.5f};
    RelaxedAtomic<float> sampleReduce{0.0f};
    RelaxedAtomic<float> dynamics{0.5f};
    RelaxedAtomic<float> distortion{0.3f};
    RelaxedAtomic<float> gate{0.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    static constexpr float attackTime = 0.001f;
    static constexpr float releaseTime = 0.05f;

    float envelope_ = 0.0f;
    // Kept with its counter as members so that a hold can run across a buffer boundary.
    float holdSample_ = 0.0f;
    int holdCounter_ = 0;
};

} // namespace qv
