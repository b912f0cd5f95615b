#include "QuorvalenBacking/Effects/Phaser.h"
#include "QuorvalenBacking/Keys/PolySynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

std::vector<float> noiseBurst(std::size_t count)
{
    std::vector<float> samples(count);
    std::uint32_t state = 1;
    for (float& sample : samples) {
        state = state * 1664525U + 1013904223U;
        sample = static_cast<float>(static_cast<std::int32_t>(state)) / 2147483648.0F * 0.5F;
    }
    return samples;
}

TEST(PhaserTest, DepthZeroIsDryAndCallsShareNoState)
{
    const auto input = noiseBurst(5000);
    EXPECT_EQ(Phaser::process(input, 44100, 0, 0), input);
    EXPECT_EQ(Phaser::stereo(input, input, 44100, 0), std::pair(input, input));
    EXPECT_TRUE(Phaser::process({}, 44100, 1, 0).empty());
    const auto once = Phaser::process(input, 44100, 1, 0);
    EXPECT_EQ(Phaser::process(input, 44100, 1, 0), once);
    EXPECT_NE(once, input);
}

TEST(PhaserTest, RightSweepRunsAQuarterCycleAhead)
{
    // The right channel at phase π/2 is the left channel's sweep moved by a quarter of the
    // 0.35 Hz cycle: the phased left at that offset matches the right from the start of the
    // buffer on a steady input.
    const auto [left, right] = Phaser::stereo(noiseBurst(3000), noiseBurst(3000), 44100, 1);
    EXPECT_EQ(left, Phaser::process(noiseBurst(3000), 44100, 1, 0));
    EXPECT_EQ(right, Phaser::process(noiseBurst(3000), 44100, 1, std::numbers::pi / 2));
    EXPECT_NE(left, right);
    // At 14 kHz a quarter of the 0.35 Hz cycle is 10 000 frames: behind that much silence, which
    // leaves every stage at rest, the phase-0 sweep reaches the burst where the π/2 sweep starts.
    const double rate = 14000;
    const std::size_t quarter = 10000;
    const auto burst = noiseBurst(2000);
    std::vector<float> delayed(quarter, 0.0F);
    delayed.insert(delayed.end(), burst.begin(), burst.end());
    const auto late = Phaser::process(delayed, rate, 1, 0);
    const auto ahead = Phaser::process(burst, rate, 1, std::numbers::pi / 2);
    const auto early = Phaser::process(burst, rate, 1, 0);
    float apart = 0;
    for (std::size_t i = 0; i < burst.size(); ++i) {
        ASSERT_NEAR(late[quarter + i], ahead[i], 1e-4F) << i;
        apart = std::max(apart, std::abs(early[i] - ahead[i]));
    }
    EXPECT_GT(apart, 1e-2F);
}

TEST(PolySynthChorusTest, CrossFeedsTheDelayedOtherSide)
{
    std::vector<float> left(2000, 0.0F), right(2000, 0.0F);
    left[0] = 1;
    const auto [outLeft, outRight] = PolySynth::chorus(left, right, 44100);
    EXPECT_FLOAT_EQ(outLeft[0], 0.7F);
    // The left click reaches the right side after about 7 ms (308.7 samples), a little sooner as
    // the opposite sway shortens the delay.
    const auto arrival = std::find_if(outRight.begin(), outRight.end(), [](float x) { return x != 0; });
    ASSERT_NE(arrival, outRight.end());
    EXPECT_NEAR(static_cast<double>(arrival - outRight.begin()), 306, 1);
    const std::vector<float> longer(2100, 0.25F);
    const auto uneven = PolySynth::chorus(longer, right, 44100);
    EXPECT_EQ(uneven.first.size(), 2100U);
    EXPECT_FLOAT_EQ(uneven.first[2050], 0.25F);
    EXPECT_EQ(PolySynth::chorus({}, right, 44100).second, right);
}

} // namespace
} // namespace qv
