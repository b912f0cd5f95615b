#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"

#include <array>

namespace qv {

/// A feed-forward RMS compressor with a soft knee, two-stage attack and release smoothing and a fixed
/// 64-sample lookahead: while enabled, its output is the dry signal delayed by 64 samples.
class CompressorDSP final : public DSPEffect {
public:
    static constexpr int lookaheadSamples = 64;

    CompressorDSP() : DSPEffect(true) {}

    /// dB, -40...0.
    RelaxedAtomic<float> threshold{-20.0f};
    /// n:1, 1...20.
    RelaxedAtomic<float> ratio{4.0f};
    /// Seconds, 0.001...0.1.
    RelaxedAtomic<float> attack{0.01f};
    /// Seconds, 0.05...0.5.
    RelaxedAtomic<float> release{0.1f};
    /// dB, 0...24.
    RelaxedAtomic<float> makeupGain{0.0f};
    /// Knee width in dB, 0...24.
    RelaxedAtomic<float> knee{6.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

    /// The smoothed gain factor last applied. [audio thread]
    [[nodiscard]] float currentGain() const noexcept { return currentGain_; }

private:
    static constexpr int rmsLength = 128;

    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    float rmsLevel(float x) noexcept;

    std::array<float, lookaheadSamples> lookaheadBuffer_{};
    int lookaheadIndex_ = 0;
    float envelope_ = 0.0f;
    std::array<float, rmsLength> rmsBuffer_{};
    int rmsIndex_ = 0;
    float rmsSum_ = 0.0f;
    float currentGain_ = 1.0f;
};

} // namespace qv
