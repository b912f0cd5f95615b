/*
 * Maps player time to stem frames without keeping any state: `sample` reads what sounds at a
 * moment, `loopFrameAt` names its loop frame, and `swapPointOf` searches the same mapping for the
 * next boundary. The three must agree, or a swap would land on another frame than the one playing.
 * A head takes precedence over the loop from its start on.
 */
#include "BackingPlayer/BackingTimeline.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

float channelAt(const Stem& stem, std::int64_t frame, int channel) noexcept
{
    const std::vector<float>& samples = channel == 0 ? stem.left : stem.right;
    return frame >= 0 && frame < static_cast<std::int64_t>(samples.size())
               ? samples[static_cast<std::size_t>(frame)]
               : 0.0f;
}

float channelAt(const StemView& stem, std::int64_t frame, int channel) noexcept
{
    return stem.at(channel, frame);
}

// Null when the render has fewer groups, which `sample` plays as silence; `group` must not be
// negative.
const StemView* groupOf(const Stems& stems, int group) noexcept
{
    return group < static_cast<int>(stems.groups.size()) ? &stems.groups[static_cast<std::size_t>(group)]
                                                         : nullptr;
}

// Boundaries inside the loop with their indices, frame 0 first.
std::vector<std::pair<std::int64_t, std::int64_t>> candidatesOf(std::span<const std::int64_t> boundaries,
                                                                std::int64_t loopFrames)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> candidates;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        if (boundaries[i] >= 0 && boundaries[i] < loopFrames)
            candidates.emplace_back(static_cast<std::int64_t>(i), boundaries[i]);
    }
    // An index is the place in the caller's list, so boundaries 4800 and 9600 give (0, 0), (0,
    // 4800) and (1, 9600).
    if (candidates.empty() || candidates.front().second != 0)
        candidates.insert(candidates.begin(), {0, 0});
    return candidates;
}

std::optional<SwapPoint> headSwapPoint(const BackingTimeline& t, std::span<const std::int64_t> boundaries,
                                       std::int64_t earliest)
{
    // Offsets into the head of the boundaries it covers, in the order the head plays them.
    std::vector<std::pair<std::int64_t, std::pair<std::int64_t, std::int64_t>>> inside;
    for (const auto& candidate : candidatesOf(boundaries, t.loopFrames)) {
        // A negative remainder stays negative in C++, hence the added loop length. In a loop of
        // 100 with the head starting at frame 80, boundary 10 gives −70, then 30: the head reaches
        // it 30 frames in.
        const std::int64_t offset =
            ((candidate.second - t.headPhase) % t.loopFrames + t.loopFrames) % t.loopFrames;
        if (offset < t.head->frames)
            inside.emplace_back(offset, candidate);
    }
    if (inside.empty())
        return std::nullopt;
    std::sort(inside.begin(), inside.end());
    const std::int64_t position = earliest - t.headStart;
    std::int64_t cycle = position / t.head->frames;
    // The rest of this cycle first, then the next one. With a head of 40 frames, offsets 0 and 30
    // and position 75, cycle 1 offers 40 and 70, both too early, and cycle 2 offers 80.
    for (int pass = 0; pass < 2; ++pass, ++cycle) {
        for (const auto& [offset, candidate] : inside) {
            if (cycle * t.head->frames + offset >= position)
                return SwapPoint{t.headStart + cycle * t.head->frames + offset, candidate.first,
                                 candidate.second, 1};
        }
    }
    return std::nullopt;
}

} // namespace

float BackingTimeline::sample(int group, std::int64_t v, int channel) const noexcept
{
    if (headAt(v)) {
        if (head->frames <= 0 || group >= static_cast<int>(head->groups.size()))
            return 0.0f;
        return channelAt(head->groups[static_cast<std::size_t>(group)], (v - headStart) % head->frames,
                         channel);
    }
    if (material == nullptr)
        return 0.0f;
    if (countedIn && v < loopOrigin) {
        const StemView* stem = groupOf(material->countIn, group);
        return stem != nullptr && v < countInFrames ? channelAt(*stem, v, channel) : 0.0f;
    }
    if (loopFrames <= 0)
        return 0.0f;
    // With the origin at 1000, start frame 20 and a loop of 100, time 1090 gives 110, which is
    // frame 10 of the second pass; the first pass lasted only 80 frames.
    const std::int64_t p = v - loopOrigin + startPhase;
    if (p < loopFrames && firstPassPlain) {
        const StemView* stem = groupOf(material->firstLoop, group);
        return stem != nullptr ? channelAt(*stem, p, channel) : 0.0f;
    }
    const StemView* stem = groupOf(material->loop, group);
    return stem != nullptr ? channelAt(*stem, p % loopFrames, channel) : 0.0f;
}

std::optional<std::int64_t> BackingTimeline::loopFrameAt(std::int64_t v) const noexcept
{
    if (loopFrames <= 0 || v < 0)
        return std::nullopt;
    // A head may run across the loop's end: from frame 80 of 100, its frame 30 is loop frame 10.
    if (headAt(v) && head->frames > 0)
        return (headPhase + (v - headStart) % head->frames) % loopFrames;
    if (v < loopOrigin)
        return std::nullopt;
    return (v - loopOrigin + startPhase) % loopFrames;
}

std::optional<SwapPoint> swapPointOf(const BackingTimeline& t, std::span<const std::int64_t> boundaries,
                                     std::int64_t earliest)
{
    if (t.loopFrames <= 0)
        return std::nullopt;
    if (t.head != nullptr && t.head->frames > 0 && earliest >= t.headStart)
        return headSwapPoint(t, boundaries, earliest);
    // Positions count a count-in, then whole passes from frame 0. With count-in and origin 50,
    // start frame 20, loop 100 and boundaries 0 and 60, an `earliest` of 100 becomes position 120:
    // 50 and 110 are past, 150 fits, and the swap lands at sample 130.
    const std::int64_t position = earliest < t.loopOrigin
                                      ? t.countInFrames + t.startPhase
                                      : earliest + t.countInFrames + t.startPhase - t.loopOrigin;
    std::int64_t cycle = std::max<std::int64_t>((position - t.countInFrames) / t.loopFrames, 0);
    const auto candidates = candidatesOf(boundaries, t.loopFrames);
    for (int pass = 0; pass < 2; ++pass, ++cycle) {
        // The first match wins, so the boundaries must come in ascending order.
        for (const auto& [index, frame] : candidates) {
            if (t.countInFrames + cycle * t.loopFrames + frame >= position)
                return SwapPoint{t.loopOrigin + cycle * t.loopFrames + frame - t.startPhase, index, frame,
                                 cycle};
        }
    }
    return std::nullopt;
}

} // namespace qv
