#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

namespace qv {

/// The chorus pedal: only the band above a 200 Hz split goes through two modulated taps sweeping in
/// quadrature around 8 ms and 11 ms; the low band is added back dry and centred.
class BassChorusDSP final : public DSPEffect {
public:
    BassChorusDSP();

    /// LFO rate in Hz, 0.1...5.
    RelaxedAtomic<float> rate{0.5f};
    /// Modulation depth 0...1, 1 being 3 ms.
    RelaxedAtomic<float> depth{0.4f};
    /// Share of the chorus taps, 0...1.
    RelaxedAtomic<float> mix{0.3f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    DelayLine line_;
    float lfoPhase_ = 0.0f;
    float lowState_ = 0.0f;
};

} // namespace qv
