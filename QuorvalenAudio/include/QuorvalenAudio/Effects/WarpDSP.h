#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

namespace qv {

/// A short delay swept by a sine-plus-triangle LFO, with a pitch-following blend, feedback and drive.
class WarpDSP final : public DSPEffect {
public:
    WarpDSP();

    RelaxedAtomic<float> mix{0.35f};
    RelaxedAtomic<float> warpAmount{0.5f};
    /// LFO speed 0...1; the LFO runs at 0.1 + 5 × speed Hz, the rate its knob shows.
    RelaxedAtomic<float> speed{0.3f};
    /// Sweep depth of the delay, 0...1 (0.5 ms up to 10 ms).
    RelaxedAtomic<float> flanger{0.5f};
    RelaxedAtomic<float> drive{0.2f};
    /// 0...0.9.
    RelaxedAtomic<float> feedback{0.3f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    float lfoPhase_ = 0.0f;
    DelayLine delayBuffer_;
};

} // namespace qv
