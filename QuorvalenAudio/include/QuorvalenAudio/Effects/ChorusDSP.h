/*
 * Declares a modulated-delay pedal whose controls are relaxed atomics, while its delay lines,
 * phases and filter memory persist between buffers as private state.
 */
#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <array>

namespace qv {

/// A one-to-three-voice full-band chorus, offered beside the bass chorus as an alternative.
class ChorusDSP final : public DSPEffect {
public:
    ChorusDSP();

    /// Hz, 0.1...5.
    RelaxedAtomic<float> rate{0.5f};
    RelaxedAtomic<float> depth{0.4f};
    RelaxedAtomic<float> mix{0.3f};
    /// 0...0.9.
    RelaxedAtomic<float> feedback{0.2f};
    /// 1...3.
    RelaxedAtomic<int> voices{2};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    // Three lines match the upper limit of voices, so raising that limit means enlarging this
    // array and lfoPhases_ too.
    std::array<DelayLine, 3> lines_;
    std::array<float, 3> lfoPhases_{0.0f, 0.33f, 0.66f};
    float lpState_ = 0.0f;
};

} // namespace qv
