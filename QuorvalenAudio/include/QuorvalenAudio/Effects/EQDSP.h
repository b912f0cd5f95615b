#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/DSPEffect.h"

#include <array>

namespace qv {

/// The four-band equaliser pedal: a low shelf at 80 Hz, peaks at 400 Hz and 2 kHz (Q 1.5), a high
/// shelf at 6 kHz, and a master gain.
class EQDSP final : public DSPEffect {
public:
    EQDSP() : DSPEffect(true) {}

    /// Band gains in dB, -12...12.
    RelaxedAtomic<float> lowGain{0.0f};
    RelaxedAtomic<float> lowMidGain{0.0f};
    RelaxedAtomic<float> highMidGain{0.0f};
    RelaxedAtomic<float> highGain{0.0f};
    /// dB, -12...12.
    RelaxedAtomic<float> masterGain{0.0f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    /// The gains and rate the sections were last designed for; none at first.
    std::array<float, 4> designedGains_{};
    float designedRate_ = 0.0f;
    BiquadFilter low_;
    BiquadFilter lowMid_;
    BiquadFilter highMid_;
    BiquadFilter high_;
};

} // namespace qv
