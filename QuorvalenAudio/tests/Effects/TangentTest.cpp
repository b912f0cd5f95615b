#include "QuorvalenAudio/Effects/Tangent.h"
#include "FloatSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv {
namespace {

// Across the series' whole range, -0.3 to 0.3, down to the smallest angles: within one unit in the
// last place of the exact value, and so within the library's own error of it.
TEST(TangentTest, WithinOneUnitInTheLastPlaceOverTheSeriesRange)
{
    std::int64_t worst = 0;
    std::int64_t worstFromLibrary = 0;
    float worstAt = 0.0f;
    for (float x = 1e-30f; x <= 0.3f; x = std::nextafter(x, 1.0f) + x * 1e-5f) {
        for (const float v : {x, -x}) {
            const auto exact = static_cast<float>(std::tan(static_cast<long double>(v)));
            const std::int64_t fromExact = test::floatStepsApart(tanOf(v), exact);
            if (fromExact > worst) {
                worst = fromExact;
                worstAt = v;
            }
            worstFromLibrary = std::max(worstFromLibrary, test::floatStepsApart(tanOf(v), std::tan(v)));
        }
    }
    EXPECT_LE(worst, 1) << "at " << worstAt;
    EXPECT_LE(worstFromLibrary, 2);
}

TEST(TangentTest, KeepsSignsAndLeavesLargerAnglesToTheLibrary)
{
    EXPECT_EQ(tanOf(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(tanOf(-0.0f)));
    for (const float x : {0.30000001f, -0.5f, 1.2f, 1e9f}) {
        EXPECT_EQ(tanOf(x), std::tan(x)) << x;
    }
    EXPECT_TRUE(std::isnan(tanOf(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
} // namespace qv
