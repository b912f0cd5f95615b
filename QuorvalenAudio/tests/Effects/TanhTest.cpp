#include "QuorvalenAudio/Effects/Tanh.h"
#include "FloatSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {
namespace {

// Within one unit in the last place of the exact value, and so within the library's own error of it.
TEST(TanhTest, WithinOneUnitInTheLastPlaceAcrossTheRange)
{
    std::int64_t worst = 0;
    std::int64_t worstFromLibrary = 0;
    for (float x = -12.0f; x < 12.0f; x = std::nextafter(x, 13.0f) + std::fabs(x) * 1e-5f) {
        const auto exact = static_cast<float>(std::tanh(static_cast<long double>(x)));
        worst = std::max(worst, test::floatStepsApart(tanhOf(x), exact));
        worstFromLibrary = std::max(worstFromLibrary, test::floatStepsApart(tanhOf(x), std::tanh(x)));
    }
    EXPECT_LE(worst, 1);
    EXPECT_LE(worstFromLibrary, 2);
}

TEST(TanhTest, KeepsSignsLimitsAndNaN)
{
    EXPECT_TRUE(std::signbit(tanhOf(-0.0f)));
    EXPECT_EQ(tanhOf(0.0f), 0.0f);
    EXPECT_EQ(tanhOf(1e-30f), 1e-30f);
    EXPECT_EQ(tanhOf(50.0f), 1.0f);
    EXPECT_EQ(tanhOf(-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE(std::isnan(tanhOf(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
} // namespace qv
