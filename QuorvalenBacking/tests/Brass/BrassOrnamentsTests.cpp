/*
 * Checks the sample-level effects on synthetic input: vibrato, detune and the forte-piano gain
 * curve. The inputs are rising ramps, so an output value shows which source sample was read.
 */
#include "QuorvalenBacking/Brass/BrassOrnaments.h"

#include <gtest/gtest.h>

#include <numeric>

namespace qv {
namespace {

// Counting from 1 keeps zero out of the input, so a zero in the output can only be silence that
// was added.
std::vector<float> ramp(std::size_t count)
{
    std::vector<float> samples(count);
    std::iota(samples.begin(), samples.end(), 1.0F);
    return samples;
}

TEST(BrassOrnamentsTest, VibratoLeavesLateStartsAloneAndKeepsTheLength)
{
    const std::vector<float> input = ramp(10);
    EXPECT_EQ(BrassVibrato::apply(input, 8, 44100, 0.5, 5), input);
    EXPECT_EQ(BrassVibrato::apply(input, 20, 44100, 0.5, 5), input);

    // With zero depth the samples come back unmoved, except that the last one is silent; it is
    // checked and removed before the comparison.
    std::vector<float> flat = BrassVibrato::apply(input, 0, 44100, 0, 5);
    ASSERT_EQ(flat.size(), input.size());
    EXPECT_EQ(flat.back(), 0.0F);
    flat.pop_back();
    EXPECT_EQ(flat, std::vector<float>(input.begin(), input.end() - 1));

    // A deep fast swing reads ahead of the source: the tail past its end is silence.
    const std::vector<float> long_ = ramp(44100);
    const std::vector<float> swung = BrassVibrato::apply(long_, 0, 44100, 12, 0.25);
    ASSERT_EQ(swung.size(), long_.size());
    EXPECT_EQ(swung.back(), 0.0F);
    EXPECT_GT(swung[1000], 0.0F);
}

TEST(BrassOrnamentsTest, DetuneThresholdsAndLength)
{
    const std::vector<float> input = ramp(1002);
    // Shifts as small as 0.1 and inputs of two samples are returned untouched.
    EXPECT_EQ(BrassDetune::apply(input, 0.1), input);
    EXPECT_EQ(BrassDetune::apply(input, -0.1), input);
    EXPECT_EQ(BrassDetune::apply(ramp(2), 700), ramp(2));
    // An octave up reads at double speed, so output 10 is input 20. Both lengths follow from 1000,
    // two less than the input: 500 up and 2000 down.
    const std::vector<float> octave = BrassDetune::apply(input, 1200);
    ASSERT_EQ(octave.size(), 500U);
    EXPECT_EQ(octave[10], input[20]);
    EXPECT_EQ(BrassDetune::apply(input, -1200).size(), 2000U);
}

TEST(BrassOrnamentsTest, FortePianoCurve)
{
    constexpr double rate = 1000;
    struct Case {
        std::int64_t at;
        std::int64_t length;
        float gain;
    };
    // At rate 1000 one sample is one millisecond. The gain holds 1.0 at first, drops to 0.45 by
    // 210 and ends at 1.05 from the note's length onward. The rise fits a square: halfway from 210
    // to 212 it is 0.45 + 0.6 × 0.25 = 0.6.
    for (const Case& c :
         {Case{0, 1000, 1.0F}, Case{59, 1000, 1.0F}, Case{210, 1000, 0.45F}, Case{1000, 1000, 1.05F},
          Case{5000, 1000, 1.05F}, Case{211, 211, 1.05F}, Case{211, 212, 0.6F}}) {
        EXPECT_NEAR(BrassFortePiano::gain(c.at, c.length, rate), c.gain, 1e-6) << c.at << "/" << c.length;
    }
    // 135 is midway between 60 and 210, and the gain is midway too: (1.0 + 0.45) / 2 = 0.725.
    EXPECT_NEAR(BrassFortePiano::gain(135, 1000, rate), 0.725F, 1e-6);
}

} // namespace
} // namespace qv
