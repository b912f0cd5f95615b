#pragma once

#include <cmath>

namespace qv {

/// The pole of a one-pole section with its corner at `frequency`: exp(-2 pi f / sr).
inline float cornerCoefficient(float frequency, float sampleRate) noexcept
{
    return std::exp(frequency * (-6.283185f) / sampleRate);
}

/// s moves towards v by the factor k.
inline float towards(float& state, float value, float k) noexcept
{
    state = state + (value - state) * k;
    return state;
}

/// A level follower: the state moves towards `level` by `rise` while the level is above it and by `fall`
/// otherwise.
inline float followLevel(float& state, float level, float rise, float fall) noexcept
{
    return towards(state, level, level > state ? rise : fall);
}

/// One-pole, one-zero high-pass: y = (state + x - previous) * c, where state is the last output and
/// previous the last input.
struct OnePoleHighPass {
    float state = 0.0f;
    float previous = 0.0f;

    float process(float x, float c) noexcept
    {
        const float y = (state + x - previous) * c;
        state = y;
        previous = x;
        return y;
    }
    [[nodiscard]] bool isFinite() const noexcept { return std::isfinite(state) && std::isfinite(previous); }
};

} // namespace qv
