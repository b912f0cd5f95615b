/*
 * Checks the calculations behind the pedal displays: each takes a list of knob values and gives
 * the numbers or text to draw. The expected results pin the limits at the ends of a knob's range
 * as well as typical settings. The values are passed in, so no live rack has to be installed.
 */
#include "FakePedalRack.h"

#include "Pedals/PedalDisplayMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::pedal;

TEST(PedalDisplays, DriveCurvesReadTheirKnobs)
{
    const SaturationShape boost = saturationShape(pedal("Boost"), {12, 0, 1});
    EXPECT_FLOAT_EQ(boost.amount, 0.125f);
    EXPECT_FLOAT_EQ(boost.level, 0.5f);
    const SaturationShape overdrive = saturationShape(pedal("Overdrive"), {0.4f, 0.9f, 0.7f});
    EXPECT_FLOAT_EQ(overdrive.amount, 0.4f);
    EXPECT_FLOAT_EQ(overdrive.level, 0.7f);
}

TEST(PedalDisplays, FilterCentresAndSweep)
{
    // The centre is the geometric mean of the bottom and top: RANGE 0.5 gives a top of 350 + 0.5 x
    // 1850 = 1275, and the root of 350 x 1275 is about 668.
    EXPECT_NEAR(wahCenter({0.5f, 0.5f, 0.5f}), std::sqrt(350.0f * 1275.0f), 1e-3);
    EXPECT_NEAR(wahTop({0, 0, 0}), 0.02f * 1850 + 350, 1e-3) << "RANGE never below 0.02";
    for (float range : {0.0f, 0.5f, 1.0f})
        for (float sensitivity : {0.0f, 0.6f, 1.0f}) {
            const std::vector<float> values{sensitivity, range, 0.5f, 10, 1};
            const auto [lower, upper] = envelopeSweep(values);
            EXPECT_LE(lower, envelopeCenter(values));
            EXPECT_LE(envelopeCenter(values), upper);
        }
}

TEST(PedalDisplays, DelayEchoes)
{
    const struct {
        std::vector<float> values;
        std::size_t count;
        float firstHeight;
        float firstTime;
    } cases[] = {
        {{300, 0, 0.25f}, 1, 0.25f, 0.3f},    // no feedback: the dry bar and one echo
        {{10, 0.3f, 0.5f}, 3, 0.5f, 0.05f},   // TIME below 50 ms is drawn as 50 ms
        {{300, 0.5f, 0.01f}, 2, 0.05f, 0.3f}, // MIX below 0.05 still shows the first echo
        {{50, 0.9f, 1}, 38, 1, 0.05f},        // long trains stop when they fade out
        {{50, 0.99f, 1}, 60, 1, 0.05f},       // or at the right edge
    };
    for (const auto& row : cases) {
        // The window is 3 seconds. With 0.9 feedback the 38th echo is 0.9^37, about 0.020, and the
        // next would be about 0.018, too faint to draw; with 0.99 the 60 steps of 50 ms fill the
        // window first.
        const std::vector<Echo> echoes = delayEchoes(row.values, 3);
        ASSERT_EQ(echoes.size(), row.count) << row.values[0] << " " << row.values[1];
        EXPECT_FLOAT_EQ(echoes.front().height, row.firstHeight);
        EXPECT_FLOAT_EQ(echoes.front().seconds, row.firstTime);
    }
    // Ten seconds at 50 ms would hold 200 echoes, and at 0.999 feedback they hardly fade, so the
    // cap alone ends the train.
    EXPECT_EQ(delayEchoes({50, 0.999f, 1}, 10).size(), 63u) << "at most 63 echoes";
}

TEST(PedalDisplays, ReverbLegendTakesTheDecimalMarkOfTheAppsLanguage)
{
    const Localizer french({{"fr", {{"nav.tuner", "Accordeur"}}}}, {"fr"});
    const Localizer english({{"en", {{"nav.tuner", "Tuner"}}}}, {"en"});
    // DECAY comes first in the list and PRE-DELAY fourth. Both values lie exactly on a half and
    // must round up: 24.5 to 25 and 2.25 to 2.3, where rounding to even would give 24 and 2.2.
    EXPECT_EQ(reverbLegend({2.25f, 0, 0, 24.5f}, french),
              QStringLiteral("PRE-DELAY 25 ms \u00B7 DECAY 2,3 s"));
    EXPECT_EQ(reverbLegend({2.25f, 0, 0, 24.5f}, english),
              QStringLiteral("PRE-DELAY 25 ms \u00B7 DECAY 2.3 s"));
    EXPECT_EQ(reverbLegend({0}, english), QStringLiteral("PRE-DELAY 0 ms \u00B7 DECAY 0.1 s"));
}

TEST(PedalDisplays, GainReductionMeterWorksInSinglePrecision)
{
    const PedalSpec& compressor = pedal("Compressor");
    EXPECT_FLOAT_EQ(gainReductionLevel(compressor, {-40, 20, 10, 100, 0}, true), 1.0f);
    EXPECT_FLOAT_EQ(gainReductionLevel(compressor, {0, 20, 10, 100, 0}, true), 0.0f);
    EXPECT_FLOAT_EQ(gainReductionLevel(compressor, {-40, 20, 10, 100, 0}, false), 0.0f);

    const PedalSpec& gate = pedal("Noise Gate");
    const float middle = gainReductionLevel(gate, {-30, 100}, true);
    EXPECT_FLOAT_EQ(middle, 0.35f);
    const float bottom = gainReductionLevel(gate, {-60, 100}, true);
    EXPECT_GT(bottom, 7.0f / 10.0f) << "0.5 x 0.6 + 0.4 lies just above the float 0.7";
    const auto litSegments = [](float level) {
        int lit = 0;
        for (int segment = 0; segment < 10; ++segment)
            lit += gainReductionSegmentLit(level, segment) ? 1 : 0;
        return lit;
    };
    // A segment is lit when the level is above its number divided by ten: 0.35 lights segments 0
    // to 3, the value just over 0.7 lights 0 to 7, and 0 lights none.
    EXPECT_EQ(litSegments(middle), 4);
    EXPECT_EQ(litSegments(bottom), 8);
    EXPECT_EQ(litSegments(1.0f), 10);
    EXPECT_EQ(litSegments(0.0f), 0);
}

} // namespace
} // namespace qv
