#pragma once

#include <cstdint>

namespace qv {

// The sample at `index` of a channel of `length` frames: wrapped into the channel when
// looping, else silence outside it. QV_REALTIME
inline float sampleAt(const float* data, std::int64_t length, std::int64_t index, bool loop) noexcept
{
    if (index >= 0 && index < length)
        return data[index];
    if (!loop || length <= 0)
        return 0.0f;
    index %= length;
    return data[index < 0 ? index + length : index];
}

// Four-point, third-order Hermite (Catmull-Rom) interpolation at a fractional position;
// exact at whole positions. QV_REALTIME
inline float hermiteAt(const float* data, std::int64_t length, double position, bool loop) noexcept
{
    const auto index = static_cast<std::int64_t>(position);
    const float t = static_cast<float>(position - static_cast<double>(index));
    const float x1 = sampleAt(data, length, index, loop);
    if (t == 0.0f)
        return x1;
    const float x0 = sampleAt(data, length, index - 1, loop);
    const float x2 = sampleAt(data, length, index + 1, loop);
    const float x3 = sampleAt(data, length, index + 2, loop);
    const float c1 = 0.5f * (x2 - x0);
    const float c2 = x0 - 2.5f * x1 + 2.0f * x2 - 0.5f * x3;
    const float c3 = 0.5f * (x3 - x0) + 1.5f * (x1 - x2);
    return ((c3 * t + c2) * t + c1) * t + x1;
}

} // namespace qv
