#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

#include <array>

namespace qv {

/// An envelope-following octave synthesizer: a zero-crossing pitch tracker drives a square one octave
/// down and a sine two octaves down, through a resonant four-stage ladder low-pass.
class SynthDSP final : public DSPEffect {
public:
    SynthDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> mix{0.4f};
    /// Level of the square one octave below the tracked pitch.
    RelaxedAtomic<float> octave{1.0f};
    /// Level of the sine two octaves below.
    RelaxedAtomic<float> subOctave{0.0f};
    /// Base cutoff 0...1, mapped to 100 Hz...5000 Hz.
    RelaxedAtomic<float> filterFreq{0.5f};
    RelaxedAtomic<float> resonance{0.5f};
    RelaxedAtomic<float> saturation{0.3f};
    /// Envelope amount on the cutoff, up to +3000 Hz.
    RelaxedAtomic<float> envelope{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

    /// The tracked pitch in Hz; 100 until a first valid half period. [audio thread]
    [[nodiscard]] float detectedFreq() const noexcept { return detectedFreq_; }

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    void track(float x, float sampleRate) noexcept;
    float ladder(float u, float g0, float feedbackAmount) noexcept;

    float lastSample_ = 0.0f;
    float octavePhase_ = 0.0f;
    float subPhase_ = 0.0f;
    std::array<float, 16> zeroCrossings_{};
    int zeroCrossIndex_ = 0;
    float detectedFreq_ = 100.0f;
    std::array<float, 4> stage_{};
    std::array<float, 4> delay_{};
    float envValue_ = 0.0f;
};

} // namespace qv
