#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/StateVariableFilter.h"

namespace qv {

/// An envelope-controlled state-variable filter sweeping between 100 Hz and 2.5 kHz, up or down, with
/// a low-pass, band-pass or high-pass output.
class EnvelopeFilterDSP final : public DSPEffect {
public:
    EnvelopeFilterDSP() : DSPEffect(false) {}

    RelaxedAtomic<float> sensitivity{0.6f};
    RelaxedAtomic<float> range{0.5f};
    RelaxedAtomic<float> q{0.5f};
    /// Seconds, 0.001...0.1.
    RelaxedAtomic<float> attack{0.01f};
    /// Seconds, 0.01...2.
    RelaxedAtomic<float> decay{0.15f};
    /// -1...1; below 0 the sweep goes down.
    RelaxedAtomic<float> direction{1.0f};
    /// 0 low-pass, 1 band-pass, 2 high-pass; any other value a quieter band-pass.
    RelaxedAtomic<int> mode{1};

    void prepare(float sampleRate, int maximumBlock) override;
    /// Clears the envelope and the filter and restarts the sweep from 200 Hz.
    void reset() noexcept override;

    [[nodiscard]] float smoothedFreq() const noexcept { return smoothedFreq_; }

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float envelope_ = 0.0f;
    StateVariableFilter filter_;
    float smoothedFreq_ = 200.0f;
};

} // namespace qv
