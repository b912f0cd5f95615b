#pragma once

#include "QuorvalenModels/Effects/AmpModel.h"

#include <cmath>

namespace qv {

/// The (7,6) Padé approximant of tanh, pinned to ±1 beyond ±4.97.
inline float fastTanh(float v) noexcept
{
    if (v > 4.97f) {
        return 1.0f;
    }
    if (v < -4.97f) {
        return -1.0f;
    }
    const float v2 = v * v;
    const float v4 = v2 * v2;
    const float v6 = v4 * v2;
    return v * (135135.0f + 17325.0f * v2 + 378.0f * v4 + v6)
           / (135135.0f + 62370.0f * v2 + 3150.0f * v4 + 28.0f * v6);
}

/// Tube curve: biased tanh with the bias's own offset removed, so silence stays silent.
inline float tubeSaturate(float x, float bias) noexcept
{
    return fastTanh(x + bias) - fastTanh(bias);
}

/// Solid-state curve: a hard-kneed, symmetric limit at magnitude 1.
inline float solidSaturate(float x) noexcept
{
    const float magnitude = std::fabs(x);
    const float squared = magnitude * magnitude;
    return x / std::pow(1.0f + squared * squared * magnitude, 0.2f);
}

/// Diode curve: the positive half tops out at 0.8, the negative half at -0.5.
inline float diodeSaturate(float x, float bias) noexcept
{
    const float c = 0.15f * bias;
    const float u = x + c;
    const float shaped = u >= 0.0f ? fastTanh(1.25f * u) / 1.25f : 0.5f * fastTanh(2.0f * u);
    return shaped - fastTanh(1.25f * c) / 1.25f;
}

inline float saturate(SaturationType type, float x, float bias) noexcept
{
    switch (type) {
    case SaturationType::tube:
        return tubeSaturate(x, bias);
    case SaturationType::solid:
        return solidSaturate(x);
    case SaturationType::diode:
        return diodeSaturate(x, bias);
    }
    return x;
}

/// The amplifier's output ceiling: samples up to 0.9 pass unchanged, larger ones bend softly towards
/// a magnitude of 1, which is never exceeded.
inline float softCeiling(float y) noexcept
{
    const float magnitude = std::fabs(y);
    if (magnitude <= 0.9f) {
        return y;
    }
    const float t = (magnitude - 0.9f) / 0.1f;
    const float bent = t > 4.97f ? 1.0f : 0.9f + 0.1f * fastTanh(t);
    return y < 0.0f ? -bent : bent;
}

} // namespace qv
