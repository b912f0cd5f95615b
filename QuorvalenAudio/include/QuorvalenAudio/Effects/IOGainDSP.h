#pragma once

#include "QuorvalenAudio/Effects/RelaxedAtomic.h"

namespace qv {

/// The smoothed level stage applied to the input before the chain and to the output after it: a
/// change of the target glides there with a 10 ms time constant, per sample and across buffers, so a
/// moving level control never clicks. It is not a pedal: it has no enabled flag and no reset.
class IOGainDSP {
public:
    /// The loudest level a stage applies: +12 dB.
    static constexpr float maximumGain = 3.981072f;

    /// Linear factor the stage moves towards, 0 to +12 dB. [main thread]
    RelaxedAtomic<float> targetGain{1.0f};

    /// Nothing to allocate. [main thread, not rendering]
    void prepare(float sampleRate, int maximumBlock) noexcept;
    /// Scales the buffer in place. [audio thread]
    void process(float* buffer, int frameCount, float sampleRate) noexcept;
    /// Discards a glide in progress: the next buffer starts at the target. [audio thread, or main
    /// thread while not rendering]
    void snapToTarget() noexcept;

    [[nodiscard]] float currentGain() const noexcept { return currentGain_; }
    [[nodiscard]] float smoothingCoef() const noexcept { return smoothingCoef_; }

private:
    [[nodiscard]] float target() const noexcept;

    float currentGain_ = 1.0f;
    float smoothingCoef_ = 0.998f;
};

} // namespace qv
