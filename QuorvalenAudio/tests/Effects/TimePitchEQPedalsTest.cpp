#include "Effects/TestSignals.h"

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/OctaverDSP.h"
#include "QuorvalenAudio/Effects/ReverbDSP.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

using test::rate;

TEST(DelayDSPTest, EchoesAnImpulseAfterTheSetTime)
{
    DelayDSP d;
    d.isEnabled = true;
    d.modDepth = 0.0f;
    d.feedback = 0.0f;
    std::vector<float> impulse(20000, 0.0f);
    impulse[0] = 1.0f;
    const std::vector<float> out = test::runBlocks(d, impulse, rate);
    const auto loudest = std::max_element(out.begin() + 1, out.end(),
                                          [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_EQ(loudest - out.begin(), 14400);
    for (std::size_t i = 1; i < 14400; ++i) {
        ASSERT_EQ(out[i], 0.0f);
    }
}

TEST(DelayDSPTest, TimesBeyondTheKnobAreLimitedAndStayInsideTheLine)
{
    DelayDSP longest;
    DelayDSP beyond;
    longest.isEnabled = beyond.isEnabled = true;
    longest.time = 1.0f;
    beyond.time = 50.0f;
    const std::vector<float> in = test::bassPhrase(192000.0f);
    EXPECT_EQ(test::runBlocks(longest, in, 192000.0f), test::runBlocks(beyond, in, 192000.0f));
}

TEST(DelayDSPTest, FullFeedbackRepeatsStayBounded)
{
    DelayDSP d;
    d.isEnabled = true;
    d.feedback = 1.0f;
    d.time = 0.05f;
    d.mix = 1.0f;
    std::vector<float> loud(96000, 0.0f);
    std::fill(loud.begin(), loud.begin() + 2400, 1.0f);
    for (float v : test::runBlocks(d, loud, rate)) {
        ASSERT_LE(std::fabs(v), 1.0f / 1.2f + 1e-6f);
    }
}

TEST(ReverbDSPTest, CombLinesScaleWithTheSampleRate)
{
    ReverbDSP r;
    r.isEnabled = true;
    std::vector<float> x(64, 0.0f);
    r.process(x.data(), 64, rate);
    const int expected[] = {1214, 1293, 1389, 1475, 1547, 1622, 1694, 1760};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r.combLength(k), expected[k]);
    }
}

TEST(ReverbDSPTest, DecaySetsTheRoomSize)
{
    ReverbDSP r;
    r.setDecay(1.0f);
    EXPECT_NEAR(r.roomSize.load(), 0.378064f, 1e-4f);
    r.setDecay(0.05f);
    EXPECT_EQ(r.roomSize.load(), 0.0f);
    r.setDecay(1e6f);
    EXPECT_EQ(r.roomSize.load(), 1.0f);
}

// An impulse reaches the output through the shortest comb, 1214 samples at 48 kHz, after the
// pre-delay: none at 0, and at most the 0.1 s line less one sample.
TEST(ReverbDSPTest, PreDelayIsLimitedToItsLineAndZeroFeedsTheCurrentSample)
{
    const auto firstWet = [](float preDelay) {
        ReverbDSP r;
        r.isEnabled = true;
        r.mix = 1.0f;
        r.preDelay = preDelay;
        std::vector<float> impulse(8000, 0.0f);
        impulse[0] = 1.0f;
        const std::vector<float> out = test::runBlocks(r, impulse, rate);
        return std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; }) - out.begin();
    };
    EXPECT_EQ(firstWet(0.0f), 1214);
    EXPECT_EQ(firstWet(0.01f), 480 + 1214);
    EXPECT_EQ(firstWet(0.5f), 4799 + 1214);
}

TEST(ReverbDSPTest, ResetClearsTheTailBeforeTheNextBuffer)
{
    ReverbDSP r;
    r.isEnabled = true;
    r.mix = 1.0f;
    test::runBlocks(r, test::bassPhrase(rate), rate);
    r.reset();
    const std::vector<float> out = test::runBlocks(r, std::vector<float>(512, 0.0f), rate);
    EXPECT_EQ(out, std::vector<float>(512, 0.0f));
}

class OctaverTrackingTest : public testing::TestWithParam<float> {};

TEST_P(OctaverTrackingTest, SettlesOnThePeriodOfASine)
{
    const float frequency = GetParam();
    OctaverDSP o;
    o.isEnabled = true;
    const std::vector<float> in = test::sine(frequency, rate, static_cast<int>(rate * 0.6f), 0.5f);
    bool ff1 = o.ff1();
    int ff1Changes = 0;
    std::vector<float> x = in;
    for (std::size_t i = 0; i < x.size(); ++i) {
        o.process(&x[i], 1, rate);
        if (i > x.size() / 2 && o.ff1() != ff1) {
            ++ff1Changes;
        }
        ff1 = o.ff1();
    }
    EXPECT_NEAR(o.periodSmooth(), rate / frequency, rate / frequency * 0.02f);
    // The divide-by-two flip-flop changes once per cycle of the input.
    EXPECT_NEAR(ff1Changes, frequency * 0.3f, 2.0f);
}

// From A2 down an octave to A1: the period doubles, far beyond the 25 % the tracker glides over, so it
// keeps the old period until two new ones agree and then takes the new one whole, with no value in
// between.
TEST(OctaverDSPTest, ANewNoteIsTakenWholeOnceTwoOfItsPeriodsAgree)
{
    OctaverDSP o;
    o.isEnabled = true;
    std::vector<float> x = test::sine(110.0f, rate, static_cast<int>(rate * 0.3f), 0.5f);
    for (float& v : x) {
        o.process(&v, 1, rate);
    }
    const float oldPeriod = o.periodSmooth();
    ASSERT_NEAR(oldPeriod, rate / 110.0f, 10.0f);
    std::vector<float> low = test::sine(55.0f, rate, static_cast<int>(rate * 0.2f), 0.5f);
    bool ff1 = o.ff1();
    int crossings = 0;
    int crossingsAtJump = -1;
    for (float& v : low) {
        o.process(&v, 1, rate);
        crossings += o.ff1() != ff1 ? 1 : 0;
        ff1 = o.ff1();
        const float period = o.periodSmooth();
        EXPECT_FALSE(period > oldPeriod * 1.25f && period < rate / 55.0f * 0.75f) << period;
        if (crossingsAtJump < 0 && period > oldPeriod * 1.5f) {
            crossingsAtJump = crossings;
        }
    }
    // The first crossing of the low note measures a period that straddles the change; the median of
    // three holds the old period one crossing longer; then one new period proposes and the next one
    // confirms. Taking the first new period unconfirmed would jump a crossing earlier.
    EXPECT_EQ(crossingsAtJump, 4);
    EXPECT_NEAR(o.periodSmooth(), rate / 55.0f, rate / 55.0f * 0.02f);
}

INSTANTIATE_TEST_SUITE_P(BassRange, OctaverTrackingTest,
                         testing::Values(24.5f, 41.2f, 110.0f, 220.0f, 330.0f));

TEST(OctaverDSPTest, DryOnlyIsTanhOfTheInput)
{
    OctaverDSP o;
    o.isEnabled = true;
    o.octDown1 = o.octDown2 = o.octUp = 0.0f;
    o.dry = 1.0f;
    std::vector<float> x{0.3f, -0.9f, 2.5f, -4.0f};
    o.process(x.data(), 4, rate);
    EXPECT_FLOAT_EQ(x[0], std::tanh(0.3f));
    EXPECT_FLOAT_EQ(x[1], std::tanh(-0.9f));
    EXPECT_FLOAT_EQ(x[2], std::tanh(1.5f));
    EXPECT_FLOAT_EQ(x[3], std::tanh(-1.5f));
}

double eqGain(float lowGain, float frequency)
{
    EQDSP eq;
    eq.lowGain = lowGain;
    const std::vector<float> in = test::sine(frequency, rate, 96000, 0.1f);
    const std::vector<float> out = test::runBlocks(eq, in, rate);
    return test::decibels(test::rms(out, 48000) / test::rms(in, 48000));
}

TEST(EQDSPTest, LowShelfBoostMatchesItsDesign)
{
    EXPECT_NEAR(eqGain(0.0f, 1000.0f), 0.0, 1e-3);
    EXPECT_NEAR(eqGain(6.0f, 20.0f), 5.97, 0.05);
    EXPECT_NEAR(eqGain(6.0f, 80.0f), 3.0, 0.05);
    EXPECT_NEAR(eqGain(6.0f, 1000.0f), 0.0, 0.05);
}

// The four bands in series, one sample at a time, and the master gain; the gains change between
// buffers, and every band must follow at once.
TEST(EQDSPTest, GivesTheSamplesOfItsFourBandsInSeries)
{
    const std::vector<float> in = test::bassPhrase(rate);
    constexpr std::size_t block = 333;
    EQDSP eq;
    std::array<BiquadFilter, 4> bands{};
    std::vector<float> out = in;
    std::vector<float> expected = in;
    for (std::size_t start = 0; start < in.size(); start += block) {
        const bool later = start >= in.size() / 2;
        const std::array<float, 4> gains{later ? -9.0f : 6.0f, later ? 4.0f : -3.0f, later ? 0.0f : 8.0f,
                                         later ? 11.0f : -12.0f};
        const float master = later ? -4.0f : 3.0f;
        eq.lowGain = gains[0];
        eq.lowMidGain = gains[1];
        eq.highMidGain = gains[2];
        eq.highGain = gains[3];
        eq.masterGain = master;
        bands[0].setLowShelf(80, gains[0], rate);
        bands[1].setPeak(400, 1.5f, gains[1], rate);
        bands[2].setPeak(2000, 1.5f, gains[2], rate);
        bands[3].setHighShelf(6000, gains[3], rate);
        const std::size_t end = std::min(start + block, in.size());
        for (std::size_t i = start; i < end; ++i) {
            float v = in[i];
            for (BiquadFilter& band : bands) {
                v = band.process(v);
            }
            expected[i] = v * std::pow(10.0f, master / 20);
        }
        eq.process(out.data() + start, static_cast<int>(end - start), rate);
    }
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_NEAR(out[i], expected[i], 1e-5f) << i;
    }
}

} // namespace
} // namespace qv
