#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv::StereoChorus {

/// Linear interpolation at a fractional position; silence before the start or past the end.
inline double readAt(const std::vector<float>& source, double position)
{
    if (position < 0) {
        return 0;
    }
    const double whole = std::floor(position);
    const auto index = static_cast<std::size_t>(whole);
    if (index + 1 >= source.size()) {
        return 0;
    }
    const double fraction = position - whole;
    return source[index] * (1 - fraction) + source[index + 1] * fraction;
}

/// The slow two-voice chorus in place over the frames both channels have: each side's wet
/// sample is its own sample with the other side read through a swaying 4.5–9.5 ms delay, and
/// `blend(wet, dry)` is what replaces the sample. Samples past the shorter channel keep their
/// values. [any thread]
template <typename Blend>
void apply(std::vector<float>& left, std::vector<float>& right, double sampleRate, Blend blend)
{
    const std::size_t n = std::min(left.size(), right.size());
    const double base = 0.007 * sampleRate;
    const double sway = 0.0025 * sampleRate;
    // Every read lies behind the frame it serves, at most at that frame: written from the last
    // frame to the first, the frames still to be read hold their original samples.
    for (std::size_t i = n; i-- > 0;) {
        const double theta = static_cast<double>(i) * 2 * std::numbers::pi * 0.6 / sampleRate;
        const auto at = static_cast<double>(i);
        const auto wetLeft =
            static_cast<float>(0.7 * left[i] + 0.5 * readAt(right, at - (base + sway * std::sin(theta))));
        const auto wetRight = static_cast<float>(
            0.7 * right[i] + 0.5 * readAt(left, at - (base + sway * std::sin(theta + std::numbers::pi))));
        left[i] = blend(wetLeft, left[i]);
        right[i] = blend(wetRight, right[i]);
    }
}

} // namespace qv::StereoChorus
