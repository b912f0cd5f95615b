#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Render/PreparedBacking.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// A short head render as the player loops it.
struct HeadMaterial {
    std::vector<Stem> groups{};
    std::int64_t frames = 0;
};

/// What the player sounds from its start on: which material, how player sample times map onto
/// the loop, an optional head that loops from its start until the next swap, and the gains.
/// Plain data, copied between the main thread and the audio thread; the materials it points at
/// are owned by the main thread and outlive every timeline that names them.
struct BackingTimeline {
    const PreparedBacking* material = nullptr;
    const HeadMaterial* head = nullptr;
    /// Player sample time at which the head starts, and the loop frame it starts at.
    std::int64_t headStart = 0;
    std::int64_t headPhase = 0;
    std::int64_t loopFrames = 0;
    std::int64_t countInFrames = 0;
    /// Loop frame at which the current pass started, and the player time it started at.
    std::int64_t startPhase = 0;
    std::int64_t loopOrigin = 0;
    bool countedIn = false;
    /// The pass that begins at `loopOrigin` plays the first-loop stems (no release tail).
    bool firstPassPlain = true;
    std::array<float, BackingRenderer::groupCount> gains{};

    /// One group's sample at player time `v` on channel 0 (left) or 1. QV_REALTIME
    float sample(int group, std::int64_t v, int channel) const noexcept;
    /// The loop frame sounding at player time `v`; none before the start, during the
    /// count-in and without a loop.
    std::optional<std::int64_t> loopFrameAt(std::int64_t v) const noexcept;
    /// Whether a head sounds at player time `v`.
    bool headAt(std::int64_t v) const noexcept { return head != nullptr && v >= headStart; }
};

/// Where a swap lands: the player sample time, the boundary's index and loop frame, and the
/// loop pass it falls in.
struct SwapPoint {
    std::int64_t sample = 0;
    std::int64_t index = 0;
    std::int64_t phase = 0;
    std::int64_t cycle = 0;

    bool operator==(const SwapPoint&) const = default;
};

/// The first boundary (a loop frame; frame 0 always counts as one, with index 0) that playback
/// reaches at or after player time `earliest`, never inside the count-in. While a head loops,
/// only the boundaries the head covers count, on the head's own repeating timeline. None
/// without a loop.
std::optional<SwapPoint> swapPointOf(const BackingTimeline& timeline,
                                     std::span<const std::int64_t> boundaries, std::int64_t earliest);

} // namespace qv
