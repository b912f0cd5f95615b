/*
 * Tests a biquad section, a DC blocker and the three-band tone stack built from such sections.
 * Filter designs are checked through the response computed from their coefficients and, for
 * mid-range frequencies, through a sine run sample by sample. The remaining tests separate
 * coefficients from running state: a design call replaces the first and keeps the second, while a
 * reset does the reverse. The tone stack designs its filters inside `process`, so a sample must
 * pass before its sections reflect new control positions.
 */
#include "Effects/TestSignals.h"

#include "QuorvalenAudio/Effects/BiquadFilter.h"
#include "QuorvalenAudio/Effects/DCBlocker.h"
#include "QuorvalenAudio/Effects/ToneStackFilter.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::rate;

// Works from the coefficients alone, ignoring running state. The filter must have been designed at
// the same `rate`, or the frequencies would not line up.
double magnitudeOf(const BiquadFilter& f, double frequency)
{
    return test::biquadMagnitude(f.b0, f.b1, f.b2, f.a1, f.a2, frequency, rate);
}

// Steady-state gain of a sine run through the section, so that `process` is tied to the design.
double measuredGain(BiquadFilter f, float frequency)
{
    // `f` is a copy, so this run leaves the caller's filter state untouched.
    const int n = 48000;
    std::vector<float> x = test::sine(frequency, rate, n);
    std::vector<float> y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = f.process(x[i]);
    }
    return test::rms(y, n / 2) / test::rms(x, n / 2);
}

// A design to apply to a fresh filter, and the gain in decibels expected at one frequency.
struct DesignCase {
    const char* name;
    std::function<void(BiquadFilter&)> design;
    double frequency;
    double expectedDB;
};

void PrintTo(const DesignCase& designCase, std::ostream* out)
{
    *out << designCase.name;
}

// Known points of the cookbook designs: a low- or high-pass has gain Q at its corner, a peak its full
// gain at its centre, a shelf half its gain at its corner and its full gain far inside the shelf.
const DesignCase designCases[] = {
    {"lowPassAtCorner", [](BiquadFilter& f) { f.setLowPass(1000, 2.0f, rate); }, 1000, 20 * std::log10(2.0)},
    {"lowPassPassband", [](BiquadFilter& f) { f.setLowPass(1000, 0.7071f, rate); }, 20, 0.0},
    {"highPassAtCorner", [](BiquadFilter& f) { f.setHighPass(200, 0.7f, rate); }, 200, 20 * std::log10(0.7)},
    {"peakAtCentre", [](BiquadFilter& f) { f.setPeak(500, 1.2f, 6.0f, rate); }, 500, 6.0},
    {"peakCut", [](BiquadFilter& f) { f.setPeak(2500, 1.0f, -9.0f, rate); }, 2500, -9.0},
    {"peakFarAway", [](BiquadFilter& f) { f.setPeak(500, 1.2f, 6.0f, rate); }, 15000, 0.0},
    {"lowShelfAtCorner", [](BiquadFilter& f) { f.setLowShelf(100, 12.0f, rate); }, 100, 6.0},
    {"lowShelfDeepInside", [](BiquadFilter& f) { f.setLowShelf(100, 12.0f, rate); }, 5, 12.0},
    {"highShelfAtCorner", [](BiquadFilter& f) { f.setHighShelf(3000, -8.0f, rate); }, 3000, -4.0},
    {"highShelfDeepInside", [](BiquadFilter& f) { f.setHighShelf(3000, -8.0f, rate); }, 23900, -8.0},
};

class BiquadDesignTest : public testing::TestWithParam<DesignCase> {};

TEST_P(BiquadDesignTest, MagnitudeMatchesTheCookbook)
{
    const DesignCase& c = GetParam();
    BiquadFilter f;
    c.design(f);
    EXPECT_NEAR(test::decibels(magnitudeOf(f, c.frequency)), c.expectedDB, 0.15);
    // Points outside this band, such as the shelf checked at 5 Hz, are verified from the
    // coefficients only.
    if (c.frequency >= 100 && c.frequency <= 12000) {
        EXPECT_NEAR(test::decibels(measuredGain(f, static_cast<float>(c.frequency))), c.expectedDB, 0.2);
    }
}

// The generator has to return a std::string, hence the conversion from the plain character
// pointer.
INSTANTIATE_TEST_SUITE_P(Designs, BiquadDesignTest, testing::ValuesIn(designCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BiquadFilterTest, ANewSectionPassesEverySampleUnchanged)
{
    BiquadFilter f;
    for (float x : {0.0f, 1.0f, -0.37f, 1e-20f, 123.5f}) {
        // Exact equality, even for 1e-20, means a section with no design yet acts as a plain wire.
        EXPECT_EQ(f.process(x), x);
    }
}

TEST(BiquadFilterTest, DesignsAtZeroGainAreFlat)
{
    BiquadFilter f;
    // The unary plus turns each lambda into a function pointer; without it the three would have
    // different types and the braced list could not be deduced.
    for (auto design : {+[](BiquadFilter& b) { b.setPeak(700, 0.8f, 0, rate); },
                        +[](BiquadFilter& b) { b.setLowShelf(90, 0, rate); },
                        +[](BiquadFilter& b) { b.setHighShelf(4000, 0, rate); }}) {
        design(f);
        EXPECT_FLOAT_EQ(f.b0, 1.0f);
        // At 0 dB the numerator equals the denominator, so they cancel and the gain is 1 at every
        // frequency.
        EXPECT_FLOAT_EQ(f.b1, f.a1);
        EXPECT_FLOAT_EQ(f.b2, f.a2);
    }
}

TEST(BiquadFilterTest, ResetKeepsCoefficientsAndRepeatsTheImpulseResponse)
{
    BiquadFilter f;
    f.setPeak(300, 2.0f, 9.0f, rate);
    std::vector<float> first;
    for (int i = 0; i < 64; ++i) {
        first.push_back(f.process(i == 0 ? 1.0f : 0.0f));
    }
    // Taken after the impulse has run, as a record of the coefficients to compare with after the
    // reset.
    const BiquadFilter designed = f;
    f.reset();
    EXPECT_EQ(f.b0, designed.b0);
    EXPECT_EQ(f.a2, designed.a2);
    for (int i = 0; i < 64; ++i) {
        // The response can repeat bit for bit only if no state is left from the first run.
        EXPECT_EQ(f.process(i == 0 ? 1.0f : 0.0f), first[static_cast<std::size_t>(i)]);
    }
}

TEST(BiquadFilterTest, RedesigningKeepsTheRunningState)
{
    BiquadFilter f;
    f.setLowPass(500, 0.7f, rate);
    f.process(1.0f);
    const float z1 = f.z1;
    f.setHighPass(500, 0.7f, rate);
    // Keeping the state lets a filter be redesigned while sound is passing without restarting from
    // silence.
    EXPECT_EQ(f.z1, z1);
}

TEST(DCBlockerTest, AConstantDecaysByThePoleRadiusPerSample)
{
    DCBlocker blocker;
    float previous = blocker.process(1.0f);
    EXPECT_FLOAT_EQ(previous, 1.0f);
    for (int i = 0; i < 100; ++i) {
        const float y = blocker.process(1.0f);
        // The blocker passes the first step whole, then the constant fades: 1, 0.995, 0.990 and so
        // on, to about 0.61 after 100 further samples.
        EXPECT_NEAR(y, previous * 0.995f, 1e-6f);
        previous = y;
    }
}

TEST(ToneStackFilterTest, FlatAtTheMiddlePosition)
{
    ToneStackFilter stack;
    stack.configure(AmpModel::svt, rate);
    const std::vector<float> x = test::bassPhrase(rate);
    for (float v : x) {
        EXPECT_NEAR(stack.process(v, 0.5f, 0.5f, 0.5f), v, 2e-5f);
    }
}

TEST(ToneStackFilterTest, EachControlSpansFifteenDecibels)
{
    ToneStackFilter stack;
    stack.configure(AmpModel::svt, rate);
    // The silent sample is there only to trigger the design. A control at 1 means +15 dB, at 0 it
    // means -15 dB, and 0.5 is flat.
    stack.process(0.0f, 1.0f, 0.0f, 1.0f);
    // 5 Hz and 23 kHz lie deep inside the shelves, where they reach their full gain; the mid band
    // is read at 450 Hz.
    EXPECT_NEAR(test::decibels(magnitudeOf(stack.bassFilter, 5)), 15.0, 0.1);
    EXPECT_NEAR(test::decibels(magnitudeOf(stack.midFilter, 450)), -15.0, 0.05);
    EXPECT_NEAR(test::decibels(magnitudeOf(stack.trebleFilter, 23000)), 15.0, 0.2);
}

TEST(ToneStackFilterTest, RedesignsOnlyWhenAControlMovesMoreThanAThousandth)
{
    ToneStackFilter stack;
    stack.configure(AmpModel::gk, rate);
    stack.process(0.1f, 0.7f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(stack.lastBass, 0.7f);
    // 0.7005 is only 0.0005 away from the designed 0.7, so the old design and its recorded value
    // stay. The next call moves 0.002 and passes the limit.
    stack.process(0.1f, 0.7005f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(stack.lastBass, 0.7f);
    stack.process(0.1f, 0.702f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(stack.lastBass, 0.702f);
    stack.reset();
    // -1 is more than a thousandth from any position between 0 and 1, so the first sample after a
    // reset forces a new design even if the controls have not moved.
    EXPECT_EQ(stack.lastBass, -1.0f);
    stack.process(0.1f, 0.702f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(stack.lastBass, 0.702f);
}

} // namespace
} // namespace qv
