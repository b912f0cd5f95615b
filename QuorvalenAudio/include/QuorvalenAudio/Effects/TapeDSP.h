#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <cstdint>

namespace qv {

/// Tape: compression, asymmetric saturation, wow and flutter, ageing (a darkening low-pass) and hiss.
class TapeDSP final : public DSPEffect {
public:
    TapeDSP();

    RelaxedAtomic<float> mix{0.4f};
    RelaxedAtomic<float> wowFlutter{0.3f};
    RelaxedAtomic<float> saturation{0.5f};
    RelaxedAtomic<float> hiss{0.0f};
    RelaxedAtomic<float> age{0.3f};
    RelaxedAtomic<float> compression{0.5f};
    RelaxedAtomic<float> speed{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    /// Clears the line, phases and filters; the hiss generator continues its sequence.
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    DelayLine delayBuffer_;
    float wowPhase_ = 0.0f;
    float flutterPhase_ = 0.0f;
    float compEnvelope_ = 0.0f;
    float highCutZ1_ = 0.0f;
    std::uint32_t noiseState_ = 12345;
};

} // namespace qv
