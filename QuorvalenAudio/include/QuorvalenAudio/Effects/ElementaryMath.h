#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {

/// Exponential, logarithm, sine, cosine, tangent and power for the per-sample arithmetic of the
/// processors, evaluated in double precision by short polynomials, inline and without library calls
/// or error handling, so that a loop over a buffer keeps them in registers. A float result is the
/// double result rounded once: the correctly rounded float nearly always and within one unit in the
/// last place always, as close as the float library comes. Each function states the arguments it is
/// made for; the processors stay well inside them. [any thread]
namespace elementary {

/// The nearest whole number (ties to even) for |x| < 2^51.
inline double nearestWhole(double x) noexcept
{
    constexpr double shifter = 6755399441055744.0; // 1.5 * 2^52: adding it leaves no fraction bits
    return (x + shifter) - shifter;
}

inline std::uint64_t bitsOf(double x) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits) noexcept
{
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// ln 2 and pi / 2 in two parts; the leading parts end in enough zero bits that their products with
// the small whole numbers used here are exact.
constexpr double ln2Hi = 6.93147180369123816490e-01;
constexpr double ln2Lo = 1.90821492927058770002e-10;
constexpr double halfPiHi = 1.57079632673412561417e+00;
constexpr double halfPiLo = 6.07710050650619224932e-11;
constexpr double ln10 = 2.302585092994045684;

/// sin r for |r| <= pi / 4: the Taylor series to r^17 (the remainder is below 1e-19).
inline double sinNear(double r) noexcept
{
    const double r2 = r * r;
    double p = 1.0 / 355687428096000.0;
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    // As a product with r, so that sin(-0) keeps its sign.
    return r * (1.0 + r2 * p);
}

/// cos r for |r| <= pi / 4: the Taylor series to r^18 (the remainder is below 1e-20).
inline double cosNear(double r) noexcept
{
    const double r2 = r * r;
    double p = -1.0 / 6402373705728000.0;
    p = p * r2 + 1.0 / 20922789888000.0;
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

/// x less the nearest multiple of pi / 2, and which multiple (modulo 4), for |x| < 2^20.
struct QuarterTurns {
    double r;
    unsigned quadrant;
};

inline QuarterTurns quarterTurns(double x) noexcept
{
    const double k = nearestWhole(x * (2.0 / 3.14159265358979323846));
    return {(x - k * halfPiHi) - k * halfPiLo, static_cast<unsigned>(static_cast<std::int64_t>(k)) & 3u};
}

} // namespace elementary

/// e^x for |x| < 700, within two units in the last place of a double: x = k ln 2 + r with |r| <=
/// ln 2 / 2, e^r by its Taylor series to r^13, then scaled by 2^k.
inline double expOf(double x) noexcept
{
    using namespace elementary;
    const double k = nearestWhole(x * 1.4426950408889634);
    const double r = (x - k * ln2Hi) - k * ln2Lo;
    double p = 1.0 / 6227020800.0;
    p = p * r + 1.0 / 479001600.0;
    p = p * r + 1.0 / 39916800.0;
    p = p * r + 1.0 / 3628800.0;
    p = p * r + 1.0 / 362880.0;
    p = p * r + 1.0 / 40320.0;
    p = p * r + 1.0 / 5040.0;
    p = p * r + 1.0 / 720.0;
    p = p * r + 1.0 / 120.0;
    p = p * r + 1.0 / 24.0;
    p = p * r + 1.0 / 6.0;
    p = p * r + 0.5;
    p = p * r + 1.0;
    p = p * r + 1.0;
    const auto exponent = static_cast<std::uint64_t>(static_cast<std::int64_t>(k) + 1023);
    return p * fromBits(exponent << 52);
}

/// ln x for positive, normal, finite x: x = 2^e m with m in [sqrt(1/2), sqrt(2)), and
/// ln m = 2 atanh(s), s = (m - 1) / (m + 1), by its series to s^23.
inline double logOf(double x) noexcept
{
    using namespace elementary;
    const std::uint64_t bits = bitsOf(x);
    std::int64_t e = static_cast<std::int64_t>(bits >> 52) - 1023;
    double m = fromBits((bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    for (int k = 21; k >= 3; k -= 2) {
        p = p * s2 + 1.0 / k;
    }
    p = p * s2 + 1.0;
    const double ed = static_cast<double>(e);
    return ed * ln2Hi + (2.0 * s * p + ed * ln2Lo);
}

/// sin x for |x| < 2^20; larger or non-finite arguments go to the library.
inline float sinOf(float x) noexcept
{
    if (!(std::fabs(x) < 1048576.0f)) {
        return std::sin(x);
    }
    const auto [r, quadrant] = elementary::quarterTurns(x);
    const double v = (quadrant & 1u) != 0 ? elementary::cosNear(r) : elementary::sinNear(r);
    return static_cast<float>((quadrant & 2u) != 0 ? -v : v);
}

/// cos x for |x| < 2^20; larger or non-finite arguments go to the library.
inline float cosOf(float x) noexcept
{
    if (!(std::fabs(x) < 1048576.0f)) {
        return std::cos(x);
    }
    const auto [r, quadrant] = elementary::quarterTurns(x);
    const double v = (quadrant & 1u) != 0 ? elementary::sinNear(r) : elementary::cosNear(r);
    return static_cast<float>(((quadrant + 1u) & 2u) != 0 ? -v : v);
}

/// tan x for |x| < 2^20; larger or non-finite arguments go to the library.
inline float tanOf(float x) noexcept
{
    if (!(std::fabs(x) < 1048576.0f)) {
        return std::tan(x);
    }
    const auto [r, quadrant] = elementary::quarterTurns(x);
    const double s = elementary::sinNear(r);
    const double c = elementary::cosNear(r);
    return static_cast<float>((quadrant & 1u) != 0 ? -c / s : s / c);
}

/// x^y for x >= 0 (0^y is 0) and |y ln x| < 700.
inline float powOf(float x, float y) noexcept
{
    if (!(x > 0.0f)) {
        return 0.0f;
    }
    return static_cast<float>(expOf(static_cast<double>(y) * logOf(x)));
}

/// 10^y for |y| < 300.
inline float exp10Of(float y) noexcept
{
    return static_cast<float>(expOf(static_cast<double>(y) * elementary::ln10));
}

/// 2^y for |y| < 1000.
inline float exp2Of(float y) noexcept
{
    return static_cast<float>(expOf(static_cast<double>(y) * 0.6931471805599453));
}

/// log10 x for positive, normal, finite x.
inline float log10Of(float x) noexcept
{
    return static_cast<float>(logOf(x) / elementary::ln10);
}

} // namespace qv
