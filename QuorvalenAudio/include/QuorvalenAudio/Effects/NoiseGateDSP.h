#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/OnePole.h"

namespace qv {

/// A gate with a high-passed detector, a five-state gate machine, a hold time and a floor set by its
/// range. The detector's high-pass feeds only the detector; the signal passes unfiltered.
class NoiseGateDSP final : public DSPEffect {
public:
    enum class GateState { closed, opening, open, holding, closing };

    NoiseGateDSP() : DSPEffect(false) {}

    /// Opening threshold in dB, -60...0; the gate closes 3 dB below it.
    RelaxedAtomic<float> threshold{-40.0f};
    /// Opening time in seconds, 0.0001...0.05.
    RelaxedAtomic<float> attack{0.001f};
    /// Hold time in seconds, 0...0.5.
    RelaxedAtomic<float> hold{0.05f};
    /// Closing time in seconds, 0.01...0.5.
    RelaxedAtomic<float> release{0.1f};
    /// Attenuation of the closed gate in dB, -120...0.
    RelaxedAtomic<float> range{-80.0f};
    /// Corner of the detector's high-pass in Hz, 10...1000.
    RelaxedAtomic<float> hpFreq{30.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

    [[nodiscard]] GateState gateState() const noexcept { return gateState_; }
    [[nodiscard]] float gateGain() const noexcept { return gateGain_; }

private:
    struct Levels {
        float open;
        float close;
        float attack;
        float release;
        int hold;
        float floor;
    };

    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    float step(const Levels& levels) noexcept;

    float envelope_ = 0.0f;
    float gateGain_ = 0.0f;
    int holdCounter_ = 0;
    GateState gateState_ = GateState::closed;
    OnePoleHighPass detectorHP_;
};

} // namespace qv
