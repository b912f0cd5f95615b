#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

#include <array>

namespace qv {

/// A chain of first-order all-pass pairs swept exponentially between 100 Hz and 4 kHz, with feedback.
class PhaserDSP final : public DSPEffect {
public:
    static constexpr int maximumStages = 12;

    PhaserDSP() : DSPEffect(false) {}

    /// Hz, 0.1...5.
    RelaxedAtomic<float> rate{0.5f};
    RelaxedAtomic<float> depth{0.5f};
    /// 0...0.9.
    RelaxedAtomic<float> feedback{0.3f};
    /// All-pass pairs, 2...12.
    RelaxedAtomic<int> stages{4};
    /// Informational: the signal is mono.
    RelaxedAtomic<float> stereoSpread{0.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float lfoPhase_ = 0.0f;
    std::array<std::array<float, 2>, maximumStages> allpassStates_{};
    float feedbackSample_ = 0.0f;
};

} // namespace qv
