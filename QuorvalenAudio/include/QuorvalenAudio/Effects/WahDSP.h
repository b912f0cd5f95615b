#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/StateVariableFilter.h"

namespace qv {

/// An automatic wah: a resonant band-pass swept between 350 Hz and 2.2 kHz by a raised-cosine LFO.
class WahDSP final : public DSPEffect {
public:
    WahDSP() : DSPEffect(false) {}

    /// 0...1, mapped to an LFO of 0.2 Hz...6 Hz.
    RelaxedAtomic<float> rate{0.5f};
    RelaxedAtomic<float> range{0.5f};
    RelaxedAtomic<float> q{0.5f};
    /// Share of the low-pass mixed back.
    RelaxedAtomic<float> bass{0.5f};

    void prepare(float sampleRate, int maximumBlock) override;
    void reset() noexcept override;

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;

    StateVariableFilter filter_;
    float sweepPhase_ = 0.0f;
};

} // namespace qv
