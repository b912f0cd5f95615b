/*
 * Checks the path from a recorded take to network input: averaging down to about 8 kHz, a bank of
 * 40 bands, then 100 frames per second of 80 values. The first tests call decimate and filterBank
 * alone, the later ones go through compute, and the last covers the training targets made from
 * onset times. The tests share no state, so their order is free.
 */
#include "QuorvalenAudio/Transcription/OnsetFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv {
namespace {

using OnsetFeatures::featureCount;

TEST(OnsetFeaturesTest, DecimationFactorRateAndLength)
{
    struct Case {
        double rate;
        std::size_t count;
        double expectedRate;
        std::size_t expectedCount;
    };
    // The factor is the rate over 8000, rounded: 44100 / 8000 = 5.51 gives 6, so the new rate is
    // 7350, and 22053 samples make 3675 runs with 3 left over.
    const Case cases[] = {
        {8000, 4000, 8000, 4000},   // factor 1: unchanged
        {11025, 1000, 11025, 1000}, // 1.38 rounds to 1: unchanged
        {44100, 22053, 7350, 3675}, // factor 6, leftovers dropped
        {48000, 5, 8000, 0},        // shorter than one run
        {16000, 7, 8000, 3},        // factor 2
    };
    for (const Case& c : cases) {
        const auto signal = OnsetFeatures::decimate(std::vector<float>(c.count, 0.25f), c.rate);
        EXPECT_DOUBLE_EQ(signal.sampleRate, c.expectedRate) << c.rate;
        EXPECT_EQ(signal.samples.size(), c.expectedCount) << c.rate;
    }
}

TEST(OnsetFeaturesTest, DecimationAveragesEachRun)
{
    // Runs of six: 0 to 5 average 2.5 and 6 to 11 average 8.5, both exact in binary, so == is
    // enough. Picking one sample in six would give 0 and 6.
    std::vector<float> ramp(12);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i);
    const auto signal = OnsetFeatures::decimate(ramp, 48000);
    EXPECT_EQ(signal.samples, (std::vector<float>{2.5f, 8.5f}));
}

TEST(OnsetFeaturesTest, FilterBankCoversTheUsableBinsWithPositiveWeights)
{
    for (const double rate : {8000.0, 7350.0}) {
        const auto bands = OnsetFeatures::filterBank(512, rate);
        ASSERT_EQ(bands.size(), 40U);
        for (const auto& band : bands) {
            // At 7350 Hz the bins lie 14.36 Hz apart, so bins 2 and 3 (28.7 and 43.1 Hz) both miss
            // a band from 30 to 37.8 Hz; such a narrow band must still get an entry.
            ASSERT_FALSE(band.empty());
            for (const auto& pair : band) {
                EXPECT_GE(pair.bin, 1);
                EXPECT_LE(pair.bin, 255);
                EXPECT_GT(pair.weight, 0.0f);
                EXPECT_LE(pair.weight, 1.0f);
            }
        }
        EXPECT_LT(bands.front().front().bin, bands.back().back().bin);
    }
    // At 8 kHz the lowest band (30 to 37.8 Hz, centre 33.7 Hz) holds only bin 2, 31.25 Hz,
    // on its rising side.
    const auto bands = OnsetFeatures::filterBank(512, 8000);
    // Forty overlapping bands need 42 edges in equal ratios, hence 41 steps from 30 to 3500 Hz.
    // The expected weight is 1.25 / 3.69, about 0.34.
    const double centre = 30 * std::pow(3500.0 / 30, 1.0 / 41);
    ASSERT_EQ(bands[0].size(), 1U);
    EXPECT_EQ(bands[0][0].bin, 2);
    EXPECT_NEAR(bands[0][0].weight, (31.25 - 30) / (centre - 30), 1e-6);
}

TEST(OnsetFeaturesTest, FrameCountFollowsTheDecimatedLength)
{
    EXPECT_EQ(OnsetFeatures::compute(std::vector<float>(4000, 0.0f), 8000).frameCount, 50);
    // One second at 7350 Hz gives 100 frames, so a frame advances 73.5 samples; a hop rounded up
    // to 74 would lose one.
    EXPECT_EQ(OnsetFeatures::compute(std::vector<float>(44100, 0.0f), 44100).frameCount, 100);
    const auto tooShort = OnsetFeatures::compute(std::vector<float>(79, 0.0f), 8000);
    EXPECT_EQ(tooShort.frameCount, 0);
    EXPECT_TRUE(tooShort.values.empty());
    EXPECT_EQ(OnsetFeatures::compute({}, 44100).frameCount, 0);
}

TEST(OnsetFeaturesTest, SilenceGivesZeroEverywhere)
{
    const auto features = OnsetFeatures::compute(std::vector<float>(8000, 0.0f), 8000);
    ASSERT_EQ(features.values.size(), 100U * featureCount);
    EXPECT_TRUE(
        std::all_of(features.values.begin(), features.values.end(), [](float v) { return v == 0.0f; }));
}

TEST(OnsetFeaturesTest, APluckRisesAtItsFrameAndValuesStayInRange)
{
    // Silence, then a 55 Hz tone with harmonics from 0.40 s on, decaying.
    const double rate = 44100;
    std::vector<float> take(static_cast<std::size_t>(rate), 0.0f);
    for (std::size_t i = static_cast<std::size_t>(0.4 * rate); i < take.size(); ++i) {
        const double t = static_cast<double>(i) / rate - 0.4;
        double sum = 0;
        for (int h = 1; h <= 6; ++h)
            sum += std::sin(2 * std::numbers::pi * 55 * h * t) / h;
        take[i] = static_cast<float>(0.5 * sum * std::exp(-3 * t));
    }
    const auto features = OnsetFeatures::compute(take, rate);
    ASSERT_EQ(features.frameCount, 100);
    int loudestRise = 0;
    float largest = -1;
    for (int k = 0; k < features.frameCount; ++k) {
        const float* frame = features.values.data() + static_cast<std::size_t>(k) * featureCount;
        float rise = 0;
        for (int j = 0; j < featureCount; ++j) {
            // The first 40 values are levels within -6 to 3, the other 40 are rises, never
            // negative and at most the full span of 9.
            EXPECT_GE(frame[j], j < 40 ? -6.0f : 0.0f);
            EXPECT_LE(frame[j], j < 40 ? 3.0f : 9.0f);
        }
        for (int j = 40; j < featureCount; ++j)
            rise += frame[j];
        // Frame 0 has no earlier frame to rise from.
        if (k == 0) {
            EXPECT_EQ(rise, 0.0f);
        }
        // Strictly greater, so a tie keeps the earliest frame; starting from -1 lets a rise of
        // zero count.
        if (rise > largest) {
            largest = rise;
            loudestRise = k;
        }
    }
    // The 512-point frames at 7350 Hz reach 35 ms either side of their centre.
    EXPECT_GE(loudestRise, 36);
    EXPECT_LE(loudestRise, 40);
}

TEST(OnsetFeaturesTest, TargetsSpreadAroundEachOnset)
{
    struct Case {
        std::vector<double> onsets;
        std::vector<float> expected;
    };
    // Frames at distance 0, 1 and 2 from an onset get 1, 0.6 and 0.25. Where two onsets overlap
    // the larger value wins, not the sum: frame 2 between onsets at frames 1 and 3 stays at 0.6.
    // An onset outside the range still contributes its edge, as -0.02 s (frame -2) does to frame
    // 0.
    const Case cases[] = {
        {{0.004}, {1.0f, 0.6f, 0.25f, 0, 0, 0}},
        {{-0.02}, {0.25f, 0, 0, 0, 0, 0}},
        {{0.025}, {0, 0.25f, 0.6f, 1.0f, 0.6f, 0.25f}}, // 2.5 frames rounds away from zero
        {{0.01, 0.03}, {0.6f, 1.0f, 0.6f, 1.0f, 0.6f, 0.25f}},
        {{0.07, 0.2}, {0, 0, 0, 0, 0, 0.25f}}, // only the edge of the first reaches in
        {{}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnsetFeatures::targets(c.onsets, 6), c.expected) << c.onsets.size();
}

} // namespace
} // namespace qv
