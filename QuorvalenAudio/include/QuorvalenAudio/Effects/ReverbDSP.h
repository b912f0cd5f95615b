#pragma once

#include "QuorvalenAudio/Effects/DSPEffect.h"
#include "QuorvalenAudio/Effects/DelayLine.h"

#include <array>

namespace qv {

/// A reverberator of eight damped feedback combs in parallel followed by four all-passes in series,
/// with a pre-delay and a decay-time control.
///
/// The lines are built by `prepare` and resized, empty, without allocating when the rate changes.
/// `reset` only raises a flag: the render thread clears the lines at the start of its next buffer, so
/// they are never touched from two threads.
class ReverbDSP final : public DSPEffect {
public:
    static constexpr std::array<int, 8> combTuning{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> allpassTuning{556, 441, 341, 225};

    ReverbDSP();

    /// Comb feedback control, 0...1; also set by `setDecay`.
    RelaxedAtomic<float> roomSize{0.378064f};
    /// High-frequency damping in the combs, 0...1.
    RelaxedAtomic<float> damping{0.5f};
    RelaxedAtomic<float> mix{0.2f};
    /// Seconds, 0...0.1.
    RelaxedAtomic<float> preDelay{0.02f};

    /// Decay time in seconds; sets the room size that gives the mean comb a 60 dB decay in that time.
    /// [main thread]
    void setDecay(float seconds) noexcept;
    [[nodiscard]] float decay() const noexcept { return decay_; }

    void prepare(float sampleRate, int maximumBlock) override;
    /// Asks the render thread to clear the tail before its next buffer. [any thread]
    void reset() noexcept override;

    /// Length of comb line k at the current rate. [audio thread]
    [[nodiscard]] int combLength(int k) const noexcept
    {
        return combs_[static_cast<std::size_t>(k)].length();
    }

private:
    void render(float* buffer, int frameCount, float sampleRate) noexcept override;
    [[nodiscard]] bool stateIsFinite() const noexcept override;
    void useRate(float sampleRate) noexcept;
    void clearLines() noexcept;
    float tank(float input, float feedback, float damp1, float damp2) noexcept;

    RelaxedAtomic<float> decay_{1.0f};
    std::array<DelayLine, 8> combs_;
    std::array<float, 8> combFilterStores_{};
    std::array<DelayLine, 4> allpasses_;
    DelayLine preDelayBuffer_;
    float currentSampleRate_ = 44100.0f;
    bool initialized_ = false;
    RelaxedAtomic<bool> pendingReset_{false};
};

} // namespace qv
