/*
 * Measures how far the float math functions stray from long double references and from the float
 * standard library, counted in representable floats. A table gives each function its references
 * and argument range, and one parameterised test sweeps every entry and keeps the worst distances.
 * Exact values, signed zeros, NaN and out-of-range arguments are tested separately, because a
 * sweep would not single them out.
 */
#include "QuorvalenAudio/Effects/ElementaryMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace qv {
namespace {

// Maps a float to an integer so that neighbouring floats differ by one, across zero as well.
// Negative floats have bit patterns that grow with magnitude, so they are reflected: -0.0 maps to
// 0 like +0.0, and the smallest negative float to -1. The 64-bit result keeps the subtraction here
// and in `ulpsApart` from overflowing.
std::int64_t orderedBits(float v)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? std::int64_t{std::numeric_limits<std::int32_t>::min()} - bits : bits;
}

// The number of float steps between two values: 0 when equal, 1 for neighbours. It has no useful
// meaning for NaN.
std::int64_t ulpsApart(float a, float b)
{
    return std::abs(orderedBits(a) - orderedBits(b));
}

// One function under test with its two references. `exact` works in long double, so its own error
// hardly counts once rounded to float. Logarithmic steps need `from` and `to` to be positive.
struct FunctionCase {
    std::string name;
    std::function<float(float)> ours;
    std::function<float(float)> library;
    std::function<long double(long double)> exact;
    float from;
    float to;
    bool logarithmicSteps = false;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const FunctionCase& c, std::ostream* out) { *out << c.name; }

// Each function over the arguments the processors give it, with room to spare.
std::vector<FunctionCase> cases()
{
    using LD = long double;
    // Fractional exponents are written as static_cast<LD>(0.7f) so that the reference uses the
    // same rounded exponent as the float code. At x = 1e-8 the gap between 0.7f and 0.7 alone
    // would shift the result by more than one unit. 10 and 40 are exact in float and need no such
    // care.
    return {
        {"SineOfPhases", sinOf, [](float x) { return std::sin(x); }, [](LD x) { return std::sin(x); }, -7.0f,
         7.0f},
        {"SineOfSmallAngles", sinOf, [](float x) { return std::sin(x); }, [](LD x) { return std::sin(x); },
         1e-6f, 0.5f, true},
        {"CosineOfPhases", cosOf, [](float x) { return std::cos(x); }, [](LD x) { return std::cos(x); }, -7.0f,
         7.0f},
        {"TangentOfFilterAngles", tanOf, [](float x) { return std::tan(x); }, [](LD x) { return std::tan(x); },
         1e-4f, 1.3f, true},
        {"PowerSevenTenths", [](float x) { return powOf(x, 0.7f); }, [](float x) { return std::pow(x, 0.7f); },
         [](LD x) { return std::pow(x, static_cast<LD>(0.7f)); }, 1e-8f, 1.0f, true},
        {"PowerThirteenTenths", [](float x) { return powOf(x, 1.3f); },
         [](float x) { return std::pow(x, 1.3f); }, [](LD x) { return std::pow(x, static_cast<LD>(1.3f)); },
         1e-8f, 1.0f, true},
        {"PowerOfForty", [](float y) { return powOf(40.0f, y); }, [](float y) { return std::pow(40.0f, y); },
         [](LD y) { return std::pow(40.0L, y); }, 0.0f, 1.0f},
        {"FifthRoot", [](float x) { return powOf(x, 0.2f); }, [](float x) { return std::pow(x, 0.2f); },
         [](LD x) { return std::pow(x, static_cast<LD>(0.2f)); }, 1.0f, 1e20f, true},
        {"PowerOfTen", exp10Of, [](float y) { return std::pow(10.0f, y); }, [](LD y) { return std::pow(10.0L, y); },
         -12.0f, 3.0f},
        {"PowerOfTwo", exp2Of, [](float y) { return std::exp2(y); }, [](LD y) { return std::exp2(y); }, -4.0f,
         4.0f},
        {"DecimalLogarithm", log10Of, [](float x) { return std::log10(x); }, [](LD x) { return std::log10(x); },
         1e-10f, 100.0f, true},
    };
}

class ElementaryMathTest : public testing::TestWithParam<FunctionCase> {};

// Within one unit in the last place of the exact value; the float library is itself up to a unit off
// (two for log10), so the two may differ by that much more.
TEST_P(ElementaryMathTest, WithinOneUnitInTheLastPlaceOverItsRange)
{
    const FunctionCase& c = GetParam();
    constexpr int steps = 200000;
    std::int64_t worstExact = 0;
    std::int64_t worstLibrary = 0;
    float worstArgument = c.from;
    // Running to `steps` inclusive tests both ends of the range.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Geometric spacing gives each decade equal weight: from 1e-8 to 1 the midpoint is 1e-4.
        // Even spacing would leave the small arguments almost untested.
        const float x = c.logarithmicSteps
                            ? static_cast<float>(c.from * std::pow(static_cast<double>(c.to) / c.from, t))
                            : static_cast<float>(c.from + (static_cast<double>(c.to) - c.from) * t);
        const float ours = c.ours(x);
        // The reference is rounded to float first, so a correctly rounded result scores 0.
        const auto exact = static_cast<float>(c.exact(x));
        const std::int64_t fromExact = ulpsApart(ours, exact);
        if (fromExact > worstExact) {
            worstExact = fromExact;
            worstArgument = x;
        }
        worstLibrary = std::max(worstLibrary, ulpsApart(ours, c.library(x)));
    }
    EXPECT_LE(worstExact, 1) << "at " << worstArgument;
    EXPECT_LE(worstLibrary, 2);
}

// The name generator's results become part of the test names, so the table's names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Effects, ElementaryMathTest, testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ElementaryMathEdgesTest, ZerosSignsAndOutOfRangeArguments)
{
    EXPECT_EQ(sinOf(0.0f), 0.0f);
    // -0.0f compares equal to 0.0f, so only the sign bit can show that the sign survived.
    EXPECT_TRUE(std::signbit(sinOf(-0.0f)));
    EXPECT_EQ(cosOf(0.0f), 1.0f);
    EXPECT_EQ(tanOf(0.0f), 0.0f);
    EXPECT_EQ(powOf(0.0f, 0.7f), 0.0f);
    EXPECT_EQ(powOf(1.0f, 0.7f), 1.0f);
    EXPECT_EQ(exp10Of(0.0f), 1.0f);
    EXPECT_EQ(log10Of(1.0f), 0.0f);
    EXPECT_EQ(log10Of(1000.0f), 3.0f);
    // Beyond the reduction's reach the library answers, and a NaN stays a NaN.
    EXPECT_EQ(sinOf(3e9f), std::sin(3e9f));
    // A NaN is not equal even to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(sinOf(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(cosOf(std::numeric_limits<float>::infinity())));
}

} // namespace
} // namespace qv
