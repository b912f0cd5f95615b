#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

/// One stereo track of a rendered backing, both channels of equal length, full scale 1.0.
struct Stem {
    std::vector<float> left{};
    std::vector<float> right{};

    bool operator==(const Stem&) const = default;

    /// Both channels `frames` zeros; `frames` must not be negative.
    static Stem silence(std::int64_t frames);
    /// One channel of `frames` zeros, for a bus that stays mono until its effects need two;
    /// `frames` must not be negative.
    static std::vector<float> silentChannel(std::int64_t frames);
    /// Frames from max(from, 0) up to min(to, length); `from` must not lie past `to`.
    Stem slice(std::int64_t from, std::int64_t to) const;
    std::int64_t frames() const { return static_cast<std::int64_t>(left.size()); }
    bool empty() const { return left.empty(); }
    /// What the samples take in memory.
    std::size_t bytes() const { return (left.size() + right.size()) * sizeof(float); }
    /// Adds `source` times `gain` from frame `start` on, over the frames both have; frames before
    /// 0 and past the end are dropped.
    void addAt(const Stem& source, std::int64_t start, float gain);
    /// Adds `gain` times `source` into one channel `into` from frame `start` on, as `addAt` does
    /// each channel; frames outside `into` are left out.
    static void addChannelAt(std::vector<float>& into, const std::vector<float>& source, std::int64_t start,
                             float gain);
};

} // namespace qv
