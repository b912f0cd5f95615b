#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"
#include "QuorvalenAudio/Effects/OnePole.h"

namespace qv {

/// A modulated digital delay whose repeats are band-limited and softly saturated.
class DelayDSP final : public DSPEffect {
public:
    DelayDSP();

    /// Seconds, 0.05...1.
    RelaxedAtomic<float> time{0.3f};
    /// 0...0.9.
    RelaxedAtomic<float> feedback{0.3f};
    RelaxedAtomic<float> mix{0.25f};
    /// Corner of the repeats' high-pass, 20...500 Hz.
    RelaxedAtomic<float> lowCut{100.0f};
    /// Corner of the repeats' low-pass, 1000...12000 Hz.
    RelaxedAtomic<float> highCut{6000.0f};
    /// Hz, 0...10.
    RelaxedAtomic<float> modRate{0.5f};
    /// 0...1, 1 being ±2 ms.
    RelaxedAtomic<float> modDepth{0.1f};

    /// The line holds at least 192000 samples and the longest time at the given rate. [main thread]
    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    DelayLine delayBuffer_;
    float lpState_ = 0.0f;
    OnePoleHighPass repeatHP_;
    float modPhase_ = 0.0f;
};

} // namespace qv
