#pragma once

#include <cmath>

namespace qv {

/// tan in single precision for the small angles of the phaser's sweep (f pi / rate, below 0.27 at
/// 48 kHz), inline: up to 0.3 in magnitude the Taylor series to x^23 in double precision, whose
/// remainder is below 1e-17 of the value, so the result is within one unit in the last place of the
/// exact value. Larger angles, and NaN, go to the library. [any thread]
inline float tanOf(float x) noexcept
{
    if (!(std::fabs(x) <= 0.3f)) {
        return std::tan(x);
    }
    const double d = x;
    const double d2 = d * d;
    double p = 113927491862.0 / 2900518163668125.0;
    p = p * d2 + 18888466084.0 / 194896477400625.0;
    p = p * d2 + 443861162.0 / 1856156927625.0;
    p = p * d2 + 6404582.0 / 10854718875.0;
    p = p * d2 + 929569.0 / 638512875.0;
    p = p * d2 + 21844.0 / 6081075.0;
    p = p * d2 + 1382.0 / 155925.0;
    p = p * d2 + 62.0 / 2835.0;
    p = p * d2 + 17.0 / 315.0;
    p = p * d2 + 2.0 / 15.0;
    p = p * d2 + 1.0 / 3.0;
    return static_cast<float>(d + d * d2 * p);
}

} // namespace qv
