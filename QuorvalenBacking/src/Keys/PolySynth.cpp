#include "QuorvalenBacking/Keys/PolySynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

/// Linear interpolation at a fractional position; silence before the start or past the end.
double readAt(const std::vector<float>& source, double position)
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

} // namespace

std::pair<std::vector<float>, std::vector<float>> PolySynth::chorus(const std::vector<float>& left,
                                                                   const std::vector<float>& right, double sampleRate)
{
    const std::size_t n = std::min(left.size(), right.size());
    std::vector<float> outLeft = left;
    std::vector<float> outRight = right;
    const double base = 0.007 * sampleRate;
    const double sway = 0.0025 * sampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double theta = static_cast<double>(i) * 2 * std::numbers::pi * 0.6 / sampleRate;
        const auto at = static_cast<double>(i);
        outLeft[i] = static_cast<float>(0.7 * left[i] + 0.5 * readAt(right, at - (base + sway * std::sin(theta))));
        outRight[i] = static_cast<float>(0.7 * right[i] +
                                         0.5 * readAt(left, at - (base + sway * std::sin(theta + std::numbers::pi))));
    }
    return {std::move(outLeft), std::move(outRight)};
}

} // namespace qv
