#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/OnePole.h"

#include <array>

namespace qv {

/// Gated, biased transistor-style fuzz with an octave-like rectification above 0.6; its output never
/// exceeds half its level.
class FuzzDSP final : public DSPEffect {
public:
    FuzzDSP();

    RelaxedAtomic<float> fuzz{0.5f};
    RelaxedAtomic<float> tone{0.5f};
    RelaxedAtomic<float> level{0.5f};
    RelaxedAtomic<float> gate{0.3f};
    RelaxedAtomic<float> bias{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    /// Clears the filters and sets the bias voltage to 0.5.
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    [[nodiscard]] float wobbleSine(int n) const noexcept;

    std::array<float, 1024> wobbleSines_{};
    float inputLP_ = 0.0f;
    OnePoleHighPass inputHP_;
    float toneLP_ = 0.0f;
    float outputLP_ = 0.0f;
    float biasVoltage_ = 0.0f;
};

} // namespace qv
