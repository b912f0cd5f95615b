#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace qv {

/// A take's profile read by time: frame positions come from the fixed hop, never a search.
/// The profile must hold at least two frames.
class ProfileView {
public:
    explicit ProfileView(std::span<const TakeTracker::Frame> frames)
        : frames_(frames), hop_(frames[1].time - frames[0].time)
    {
    }

    std::span<const TakeTracker::Frame> frames() const { return frames_; }
    const TakeTracker::Frame& operator[](std::size_t k) const { return frames_[k]; }
    std::size_t size() const { return frames_.size(); }
    double hop() const { return hop_; }

    /// The frame nearest to `time` (halves away from zero), clamped to the profile.
    std::size_t frameOf(double time) const
    {
        const double index = std::round((time - frames_.front().time) / hop_);
        return static_cast<std::size_t>(
            std::clamp(std::isnan(index) ? 0.0 : index, 0.0, static_cast<double>(frames_.size() - 1)));
    }

    /// The frames from `a` to `b`, both included and never empty: first and last index.
    std::pair<std::size_t, std::size_t> range(double a, double b) const
    {
        const std::size_t first = frameOf(a);
        return {first, std::max(first, frameOf(b))};
    }

    double meanLevel(double a, double b) const
    {
        const auto [first, last] = range(a, b);
        double sum = 0;
        for (std::size_t k = first; k <= last; ++k)
            sum += frames_[k].level;
        return sum / static_cast<double>(last - first + 1);
    }

    double highestLevel(double a, double b) const
    {
        const auto [first, last] = range(a, b);
        double highest = frames_[first].level;
        for (std::size_t k = first; k <= last; ++k)
            highest = std::max(highest, frames_[k].level);
        return highest;
    }

    float lowestClarity(double a, double b) const
    {
        const auto [first, last] = range(a, b);
        float lowest = frames_[first].clarity;
        for (std::size_t k = first; k <= last; ++k)
            lowest = std::min(lowest, frames_[k].clarity);
        return lowest;
    }

private:
    std::span<const TakeTracker::Frame> frames_;
    double hop_;
};

} // namespace qv
