#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace qv::StereoChorus {

/// The slow two-voice chorus over channels handed over block by block: each side's wet sample
/// is its own sample with the other side read through a swaying 4.5–9.5 ms delay, and
/// `blend(wet, dry)` is what replaces the sample. The blocks in order give the samples of one
/// pass over their whole: the frames the delays reach back to are kept between blocks. Exact
/// where the shortest delay is at least one frame (rates from 223 Hz). The sway stands where it
/// would `startFrame` frames into the song (a stem that begins partway into it). [any thread]
template <typename Blend> class Running {
public:
    Running(double sampleRate, Blend blend, std::size_t startFrame = 0)
        : base_(0.007 * sampleRate), sway_(0.0025 * sampleRate), sampleRate_(sampleRate),
          history_(std::bit_ceil(static_cast<std::size_t>(std::ceil(base_ + sway_)) + 3)),
          mask_(history_.size() - 1), start_(startFrame), frame_(startFrame), blend_(blend)
    {
    }

    /// Over the frames both blocks have.
    void process(std::span<float> left, std::span<float> right)
    {
        const std::size_t n = std::min(left.size(), right.size());
        for (std::size_t j = 0; j < n; ++j, ++frame_) {
            history_[frame_ & mask_] = {left[j], right[j]};
            const double theta = static_cast<double>(frame_) * 2 * std::numbers::pi * 0.6 / sampleRate_;
            const auto at = static_cast<double>(frame_);
            const auto wetLeft = static_cast<float>(
                0.7 * left[j] + 0.5 * readAt(&Frame::right, at - (base_ + sway_ * std::sin(theta))));
            const auto wetRight = static_cast<float>(
                0.7 * right[j]
                + 0.5 * readAt(&Frame::left, at - (base_ + sway_ * std::sin(theta + std::numbers::pi))));
            left[j] = blend_(wetLeft, left[j]);
            right[j] = blend_(wetRight, right[j]);
        }
    }

private:
    struct Frame {
        float left = 0;
        float right = 0;
    };

    // Linear interpolation at a fractional frame of one side's input; silence before the start.
    double readAt(float Frame::*side, double position) const
    {
        if (position < static_cast<double>(start_)) {
            return 0;
        }
        const double whole = std::floor(position);
        const auto index = static_cast<std::size_t>(whole);
        const double fraction = position - whole;
        return history_[index & mask_].*side * (1 - fraction)
               + history_[(index + 1) & mask_].*side * fraction;
    }

    double base_;
    double sway_;
    double sampleRate_;
    std::vector<Frame> history_;
    std::size_t mask_;
    std::size_t start_;
    std::size_t frame_;
    Blend blend_;
};

/// The chorus in place over the frames both channels have; samples past the shorter channel
/// keep their values. [any thread]
template <typename Blend>
void apply(std::vector<float>& left, std::vector<float>& right, double sampleRate, Blend blend,
           std::size_t startFrame = 0)
{
    Running<Blend>(sampleRate, blend, startFrame).process(left, right);
}

} // namespace qv::StereoChorus
