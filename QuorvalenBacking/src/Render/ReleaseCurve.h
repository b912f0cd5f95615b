#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace qv::BackingRenderer {

/// The gains of a raised-cosine release over `frames` frames, from 1 down towards 0. Notes of
/// one render share their release lengths, so a curve is worked out once and applied to many.
inline std::vector<float> raisedCosineRelease(std::int64_t frames)
{
    std::vector<float> curve;
    curve.reserve(static_cast<std::size_t>(std::max<std::int64_t>(frames, 0)));
    for (std::int64_t k = 0; k < frames; ++k) {
        curve.push_back(static_cast<float>(
            0.5 * (1 + std::cos(std::numbers::pi * static_cast<double>(k) / static_cast<double>(frames)))));
    }
    return curve;
}

} // namespace qv::BackingRenderer
