#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv::interchange {

// Counts taken from files (tuplet ratios, divisions, measure numbers) and the products made
// of them saturate at the integer limits instead of wrapping, so that a hostile number
// leads to a clean refusal rather than to a wrong figure or undefined behaviour.

inline constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? int64Max : int64Min;
    }
    return sum;
}

inline std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? int64Max : int64Min;
    }
    return difference;
}

inline std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? int64Min : int64Max;
    }
    return product;
}

inline std::int64_t absoluteValue(std::int64_t a)
{
    return a == int64Min ? int64Max : (a < 0 ? -a : a);
}

/// On absolute values; never below 1 (the divisor of a and 0 is |a|, or 1 when a is 0).
inline std::int64_t greatestCommonDivisor(std::int64_t a, std::int64_t b)
{
    a = absoluteValue(a);
    b = absoluteValue(b);
    while (b != 0) {
        const std::int64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a < 1 ? 1 : a;
}

/// |a·b| / gcd, saturating; the larger absolute value when either is 0.
inline std::int64_t leastCommonMultiple(std::int64_t a, std::int64_t b)
{
    a = absoluteValue(a);
    b = absoluteValue(b);
    if (a == 0 || b == 0) {
        return a > b ? a : b;
    }
    return saturatingMultiply(a / greatestCommonDivisor(a, b), b);
}

/// Halves away from zero, saturating at the integer limits; not-a-number gives 0.
inline std::int64_t roundedInteger(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    if (rounded >= 9.2e18) {
        return int64Max;
    }
    if (rounded <= -9.2e18) {
        return int64Min;
    }
    return static_cast<std::int64_t>(rounded);
}

} // namespace qv::interchange
