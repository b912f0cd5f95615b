#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace qv {

/// Brings a parameter that may come from a knob, a preset or a file into its range before a
/// processor uses it. Infinities go to the nearer end and a NaN takes the lower end, so nothing
/// non-finite ever reaches the arithmetic. [any thread]
constexpr float clampParameter(float value, float lowest, float highest) noexcept
{
    if (!(value >= lowest)) {
        return lowest;
    }
    return value > highest ? highest : value;
}

constexpr int clampCount(int value, int lowest, int highest) noexcept
{
    return value < lowest ? lowest : (value > highest ? highest : value);
}

/// Replaces every NaN or infinite sample by 0 and tells whether there was one. [audio thread]
inline bool zeroNonFinite(float* buffer, int frameCount) noexcept
{
    // Nearly every buffer is clean: a scan without branches, which the compiler runs several samples
    // at a time, finds that before anything is written. A sample is not finite when its exponent bits
    // are all set.
    std::uint32_t nonFinite = 0;
    for (int i = 0; i < frameCount; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, buffer + i, sizeof bits);
        nonFinite |= static_cast<std::uint32_t>((bits & 0x7f800000u) == 0x7f800000u);
    }
    if (nonFinite == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < frameCount; ++i) {
        if (!std::isfinite(buffer[i])) {
            buffer[i] = 0.0f;
            found = true;
        }
    }
    return found;
}

/// True when every value is finite; used to check a processor's running state after a buffer.
inline bool allFinite(std::initializer_list<float> values) noexcept
{
    for (float v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

/// Wraps a phase in cycles back into [0, 1) after it has been advanced by less than one cycle.
inline float wrapPhase(float phase) noexcept
{
    return phase >= 1.0f ? phase - 1.0f : phase;
}

} // namespace qv
