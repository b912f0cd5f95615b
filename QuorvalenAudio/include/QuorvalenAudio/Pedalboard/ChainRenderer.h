#pragma once

#include "QuorvalenAudio/Pedalboard/ChainBox.h"
#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <atomic>

namespace qv {

/// Runs the user's chain on one channel, in place: a requested reset of the pedals, the input level,
/// the take-over of a newly published chain, every entry in order (built-in processors and plug-in
/// stages, the latter in slices of at most 4096 frames) with the signal cleaned of NaN and infinity
/// after each one, then the output level.
class ChainRenderer {
public:
    ChainRenderer(EffectRack& rack, ChainBox& box) noexcept : rack_(rack), box_(box) {}

    /// Set by the main thread; the render thread resets the 22 pedals before its next cycle and
    /// clears it. [any thread]
    std::atomic<bool> resetRequested{false};
    /// The same for the amplifier's and the cabinet's filter memories (their settings stay).
    std::atomic<bool> resetAmpAndCabinetRequested{false};

    /// [audio thread] QV_REALTIME
    void process(float* buffer, int frames, float sampleRate) noexcept;
    /// Carries out the pending resets now. [audio thread, or main thread while not rendering]
    void applyPendingReset() noexcept;

private:
    void runStage(ChainStage& stage, float* buffer, int frames) noexcept;

    EffectRack& rack_;
    ChainBox& box_;
};

} // namespace qv
