/*
 * Runs the same checks on the bass and the organ drive, which share one signature and so can be
 * passed in as test parameters. Sine tones go in, and the tests look at what must stay (peak
 * level, finite samples, untouched input where nothing is to be done) and at what must change (the
 * waveform, and more so for loud input).
 */
#include "QuorvalenBacking/Bass/StemDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

using Drive = StereoStem (*)(std::vector<float>, std::vector<float>, double, float);

std::vector<float> tone(std::size_t length, double frequency, float level)
{
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        samples[i] =
            level
            * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000));
    }
    return samples;
}

// One peak for both channels together, since the level is judged for the stem as a whole.
float peakOf(const StereoStem& stem)
{
    float peak = 0;
    for (const auto* channel : {&stem.left, &stem.right}) {
        for (const float v : *channel) {
            peak = std::max(peak, std::abs(v));
        }
    }
    return peak;
}

class StemDriveTest : public testing::TestWithParam<Drive> {};

TEST_P(StemDriveTest, SilenceEmptyChannelsAndNoAmountPassUnchanged)
{
    const Drive drive = GetParam();
    const std::vector<float> silence(64, 0.0f);
    const std::vector<float> longer(80, 0.0f);
    // Channels of unequal length keep their lengths on this path; nothing is trimmed when the stem
    // passes through.
    EXPECT_EQ(drive(silence, longer, 48000, 0.5f), (StereoStem{silence, longer}));
    const auto left = tone(100, 110, 0.5f);
    // One empty channel is enough to leave the other undriven.
    EXPECT_EQ(drive(left, {}, 48000, 0.5f), (StereoStem{left, {}}));
    EXPECT_EQ(drive(left, left, 48000, 0.0f), (StereoStem{left, left}));
    EXPECT_EQ(drive(left, left, 48000, -1.0f), (StereoStem{left, left}));
    EXPECT_EQ(drive(left, left, 0, 0.5f), (StereoStem{left, left}));
}

TEST_P(StemDriveTest, DriveChangesColourNotPeak)
{
    const Drive drive = GetParam();
    const auto left = tone(4800, 110, 0.6f);
    const auto right = tone(4000, 1000, 0.3f);
    for (const float amount : {0.1f, 0.5f, 1.0f}) {
        const StereoStem stem = drive(left, right, 48000, amount);
        // Driven stems are cut to the shorter channel, here the 4000 samples of the right one.
        ASSERT_EQ(stem.left.size(), 4000u);
        ASSERT_EQ(stem.right.size(), 4000u);
        // The louder left channel sets the peak. Its sine is exactly at the top at sample 3600
        // (8.25 cycles), so the peak survives the cut to 4000.
        EXPECT_NEAR(peakOf(stem), 0.6f, 1e-6f) << amount;
        EXPECT_NE(stem.left, std::vector<float>(left.begin(), left.begin() + 4000));
        for (const float v : stem.left) {
            ASSERT_TRUE(std::isfinite(v));
        }
    }
}

// The saturation reads the samples as they are: a quiet stem keeps more of its shape than the
// same stem played loud, though both come back at their own peak.
TEST_P(StemDriveTest, AQuieterStemIsDrivenLessHard)
{
    const Drive drive = GetParam();
    const auto quiet = tone(4800, 110, 0.1f);
    const auto loud = tone(4800, 110, 0.8f);
    const StereoStem soft = drive(quiet, quiet, 48000, 0.5f);
    const StereoStem hard = drive(loud, loud, 48000, 0.5f);
    // Dividing by the input level puts both results on one scale. A purely linear drive would make
    // them match and leave this near zero.
    double apart = 0;
    for (std::size_t i = 0; i < soft.left.size(); ++i)
        apart = std::max(apart, std::fabs(static_cast<double>(soft.left[i]) / 0.1 - hard.left[i] / 0.8));
    EXPECT_GT(apart, 0.05);
}

// Each TEST_P above runs once per function listed here.
INSTANTIATE_TEST_SUITE_P(BassAndOrgan, StemDriveTest, testing::Values(&driveBassStem, &driveOrganStem));

} // namespace
} // namespace qv
