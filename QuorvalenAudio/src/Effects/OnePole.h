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

/// One-pole, one-zero high-pass: y = (state + x - previous) * c.
inline float highPass(float& state, float& previous, float x, float c) noexcept
{
    const float y = (state + x - previous) * c;
    state = y;
    previous = x;
    return y;
}

} // namespace qv
