#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {
namespace detail {

/// 2^(j/64) for j = 0...63.
inline const std::array<double, 64> sixtyFourthPowersOfTwo = [] {
    std::array<double, 64> powers{};
    for (std::size_t j = 0; j < powers.size(); ++j) {
        powers[j] = std::exp2(static_cast<double>(j) / 64.0);
    }
    return powers;
}();

/// e^x for 0 <= x < 40, inline: x = (64 n + j) ln 2 / 64 + r with |r| <= ln 2 / 128, so e^x is
/// 2^n 2^(j/64) e^r, with e^r from its Taylor series to r^5 (remainder below 4e-17). The relative
/// error stays within a few units in the last place of a double, far inside what a float result needs,
/// and it costs a fraction of a library call.
inline double expForTanh(double x) noexcept
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52: the sum keeps no fraction bits
    // ln 2 / 64 in two parts; the first ends in enough zero bits that its products with k are exact.
    constexpr double stepHi = 6.93147180369123816490e-01 / 64.0;
    constexpr double stepLo = 1.90821492927058770002e-10 / 64.0;
    const double shifted = x * (64.0 / 0.693147180559945309417) + shifter;
    const double k = shifted - shifter;
    const double r = (x - k * stepHi) - k * stepLo;
    std::uint64_t whole = 0;
    std::memcpy(&whole, &shifted, sizeof whole);
    // The series in three independent pairs, so that a feedback loop through tanh waits less for it.
    const double r2 = r * r;
    const double p = (1.0 + r) + r2 * ((0.5 + r * (1.0 / 6.0)) + r2 * (1.0 / 24.0 + r * (1.0 / 120.0)));
    const std::uint64_t scaleBits = (((whole >> 6) & 0x3ffu) + 1023u) << 52;
    double scale = 0.0;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return sixtyFourthPowersOfTwo[whole & 63u] * p * scale;
}

} // namespace detail

/// tanh in single precision through one double-precision exponential. Most pedals call tanh for every
/// sample; this form is within one unit in the last place of the exact value (the float library's
/// tanh is within two) and takes a fraction of its time. [any thread]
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
    const double e = detail::expForTanh(2.0 * magnitude);
    return static_cast<float>(std::copysign((e - 1.0) / (e + 1.0), d));
}

} // namespace qv
