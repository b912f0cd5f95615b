#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <array>

namespace qv {

/// A cloud of up to six detuned delay voices drifting slowly around 20 ms, with soft saturation of the
/// sum and an optional ring-modulated shimmer.
class SwarmDSP final : public DSPEffect {
public:
    static constexpr int maxVoices = 6;

    SwarmDSP();

    RelaxedAtomic<float> mix{0.35f};
    /// Detune depth 0...1; 1 detunes the outer voices by 20 cents, and its knob shows cents.
    RelaxedAtomic<float> detune{0.5f};
    /// Stereo spread; the one-channel processing does not read it.
    RelaxedAtomic<float> spread{0.5f};
    /// Active voices, at most six.
    RelaxedAtomic<int> voices{4};
    RelaxedAtomic<float> saturation{0.2f};
    RelaxedAtomic<float> shimmer{0.0f};

    /// Sizes the six lines for rates up to the given one (at least 96 kHz). [main thread]
    void prepare(float sampleRate, int maximumBlock) override;
    /// Clears lines, write indices and read positions; the drift LFOs keep running.
    void reset() noexcept override;

    /// Length of every line at the current rate: 50 ms plus 1024 samples.
    [[nodiscard]] int delayBufferSize() const noexcept { return lines_[0].length(); }

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    void useRate(float sampleRate) noexcept;
    void startDrift(float sampleRate, float scale, int voiceCount) noexcept;
    void addVoice(int i, const float* x, float* acc, int count, int voiceCount, float baseDelay) noexcept;

    struct SineCosine {
        float sine;
        float cosine;
    };

    float sampleRate_ = 48000.0f;
    std::array<DelayLine, maxVoices> lines_;
    std::array<float, maxVoices> readPositions_{};
    std::array<float, maxVoices> lfoPhases_{};
    std::array<float, maxVoices> phaseSteps_{};
    std::array<SineCosine, maxVoices> drift_{};
    std::array<SineCosine, maxVoices> rotation_{};
    std::array<float, maxVoices> detuneRatios_{};
    /// The rate and detune the steps, rotations and ratios were last worked out for; none at first.
    float driftRate_ = 0.0f;
    float driftScale_ = -1.0f;
};

} // namespace qv
