#pragma once

#include <cmath>

namespace qv {

/// tanh in single precision through one double-precision exponential. Most pedals call tanh for every
/// sample; this form is within one unit in the last place of the exact value (the float library's
/// tanh is within two) and takes about half its time. [any thread]
inline float tanhOf(float x) noexcept
{
    const double d = x;
    const double magnitude = std::fabs(d);
    if (magnitude < 0.0005) {
        // The series, where (e - 1) / (e + 1) would lose digits to cancellation.
        const double d2 = d * d;
        return static_cast<float>(d * (1.0 - d2 * (1.0 / 3.0 - d2 * (2.0 / 15.0))));
    }
    if (!(magnitude < 10.0)) {
        // Beyond 10 the float result is ±1; a NaN stays a NaN.
        return std::isnan(x) ? x : std::copysign(1.0f, x);
    }
    const double e = std::exp(2.0 * magnitude);
    return static_cast<float>(std::copysign((e - 1.0) / (e + 1.0), d));
}

} // namespace qv
