/*
 * Feeds short known signals to seven pedals and compares the samples that come out with
 * closed-form results, with the input, or with a second run. Settings are plain fields set before
 * the first processing call, and `process` overwrites the buffer it is given. Tests build their
 * own pedals, so nothing carries over between them. Within a test a pedal keeps its state from
 * call to call, which the reset and pitch tests depend on.
 */
#include "Effects/TestSignals.h"

#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"
#include "QuorvalenAudio/Effects/TapeDSP.h"
#include "QuorvalenAudio/Effects/WarpDSP.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::rate;

// The pedal is enabled, so a match comes from the mix and not from a bypass; the other settings
// stay at their defaults. A failed ASSERT leaves only this helper, so the remaining pedals in the
// calling test still run. ASSERT also requires the helper to return void.
template <typename P> void expectMixZeroIsDry()
{
    P p;
    p.isEnabled = true;
    p.mix = 0.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    const std::vector<float> out = test::runBlocks(p, in, rate);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_NEAR(out[i], in[i], 1e-6f) << i;
    }
}

TEST(CreativePedalsTest, MixZeroReturnsTheInput)
{
    expectMixZeroIsDry<BassChorusDSP>();
    expectMixZeroIsDry<SwarmDSP>();
    expectMixZeroIsDry<PlasmaDSP>();
    expectMixZeroIsDry<FractureDSP>();
    expectMixZeroIsDry<WarpDSP>();
    expectMixZeroIsDry<SynthDSP>();
    expectMixZeroIsDry<TapeDSP>();
}

TEST(BassChorusDSPTest, DepthAboveOneActsAsOne)
{
    BassChorusDSP one;
    BassChorusDSP above;
    one.isEnabled = above.isEnabled = true;
    one.depth = 1.0f;
    above.depth = 3.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    // Exact equality works because both pedals start in the same state and see the same blocks, so
    // any effect of the extra depth would show.
    EXPECT_EQ(test::runBlocks(one, in, rate), test::runBlocks(above, in, rate));
}

// Without depth the two taps are fixed delays of the band above the 200 Hz split, 8 ms and 11 ms
// back, and the band below passes dry.
TEST(BassChorusDSPTest, WithoutDepthTheTapsAreFixedDelaysOfTheHighBand)
{
    BassChorusDSP c;
    c.isEnabled = true;
    c.depth = 0.0f;
    c.mix = 0.6f;
    const std::vector<float> in = test::bassPhrase(rate);
    const std::vector<float> out = test::runBlocks(c, in, rate);
    // One-pole coefficient for the split: 1256.637 is 2π · 200, which gives a ≈ 0.0258 at 48 kHz.
    // The fixed offsets 384 and 528 below are 8 ms and 11 ms only at that rate.
    const float a = 1.0f - std::exp(-1256.637f / rate);
    std::vector<float> high(in.size());
    float low = 0.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        low += a * (in[i] - low);
        // The high band is what the low-pass leaves, so the two bands add back to the input.
        high[i] = in[i] - low;
        const float tap1 = i >= 384 ? high[i - 384] : 0.0f;
        const float tap2 = i >= 528 ? high[i - 528] : 0.0f;
        // With mix 0.6 the high band keeps 0.4 of itself and gains 0.6 of the average of the two
        // taps. The low band has full weight whatever the mix. Until a tap's delay has passed it
        // reads silence.
        ASSERT_NEAR(out[i], low + high[i] * 0.4f + (tap1 + tap2) * 0.5f * 0.6f, 1e-5f) << i;
    }
}

TEST(BassChorusDSPTest, ResetForgetsEarlierInput)
{
    BassChorusDSP c;
    c.isEnabled = true;
    c.mix = 1.0f;
    // 2 kHz lies well above the split, so the tone fills the delayed band. Anything left of it
    // after the reset would break the exact zeros expected below.
    test::runBlocks(c, test::sine(2000.0f, rate, 4800), rate);
    c.reset();
    const std::vector<float> out = test::runBlocks(c, std::vector<float>(256, 0.0f), rate);
    EXPECT_EQ(out, std::vector<float>(256, 0.0f));
}

TEST(SwarmDSPTest, LinesFollowTheSampleRate)
{
    SwarmDSP s;
    s.isEnabled = true;
    // Both sizes fit 50 ms plus 1024 samples: 2400 + 1024 at 48 kHz, before any processing, and
    // 2205 + 1024 once a block arrives at 44.1 kHz.
    EXPECT_EQ(s.delayBufferSize(), 3424);
    std::vector<float> x(64, 0.5f);
    s.process(x.data(), 64, 44100.0f);
    EXPECT_EQ(s.delayBufferSize(), 3229);
}

TEST(PlasmaDSPTest, PlainRingModulationAtFullMix)
{
    PlasmaDSP p;
    p.isEnabled = true;
    p.mix = 1.0f;
    p.chaos = 0.0f;
    p.pulse = 0.0f;
    p.saturation = 0.0f;
    p.frequency = 0.0f;
    std::vector<float> ones(480, 1.0f);
    p.process(ones.data(), 480, rate);
    for (int i = 0; i < 480; ++i) {
        // An input of ones makes the output the modulator itself. Frequency 0 still gives a 10 Hz
        // carrier, and i + 1 means the phase advances before the sine is taken. The last sample is
        // a tenth of a cycle in at 48 kHz: sin ≈ 0.588, so the output is about 0.711.
        const float carrier = std::sin(6.283185f * 10.0f * static_cast<float>(i + 1) / rate);
        ASSERT_NEAR(ones[static_cast<std::size_t>(i)], 0.3f + 0.7f * carrier, 1e-3f);
    }
}

TEST(FractureDSPTest, NoCrushQuantisesToSixteenBitsAndReductionHoldsSeventeenSamples)
{
    FractureDSP f;
    f.isEnabled = true;
    f.mix = 1.0f;
    f.crush = 0.0f;
    f.distortion = 0.0f;
    std::vector<float> x{0.123456f};
    f.process(x.data(), 1, rate);
    // 0.123456 · 65536 ≈ 8090.81 rounds to 8091, so the result is 8091 / 65536 ≈ 0.123459.
    EXPECT_EQ(x[0], std::round(0.123456f * 65536.0f) / 65536.0f);

    FractureDSP held;
    held.isEnabled = true;
    held.mix = 1.0f;
    held.crush = 0.0f;
    held.distortion = 0.0f;
    held.sampleReduce = 0.5f;
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // Multiples of 1/128 lie exactly on the 1/65536 grid, so quantising leaves them alone and
        // only the holding shows.
        ramp[i] = static_cast<float>(i + 1) / 128.0f;
    }
    held.process(ramp.data(), 100, rate);
    // The hold starts at zero and takes a new value on the 17th sample, index 16. That value lasts
    // through index 32, and index 33 takes the 34th.
    EXPECT_EQ(ramp[15], 0.0f);
    EXPECT_EQ(ramp[16], 17.0f / 128.0f);
    EXPECT_EQ(ramp[32], 17.0f / 128.0f);
    EXPECT_EQ(ramp[33], 34.0f / 128.0f);
}

// Fed a ramp with no feedback, Warp's output falls behind the input by its modulated delay, which
// shows the LFO's phase: speed 0 runs it at 0.1 Hz, speed 1 at 5.1 Hz.
TEST(WarpDSPTest, SpeedSetsTheLfoFromATenthOfAHertz)
{
    for (const float speed : {0.0f, 0.02f, 1.0f}) {
        WarpDSP w;
        w.isEnabled = true;
        w.mix = 1.0f;
        w.warpAmount = 0.0f;
        w.flanger = 1.0f;
        w.drive = 0.0f;
        w.feedback = 0.0f;
        w.speed = speed;
        constexpr int n = 2400;
        std::vector<float> ramp(n);
        for (int i = 0; i < n; ++i) {
            ramp[static_cast<std::size_t>(i)] = static_cast<float>(i);
        }
        w.process(ramp.data(), n, rate);
        // LFO phase in cycles after n samples. At 48 kHz the three speeds give 0.005, 0.01 and
        // 0.255, all under one cycle, as the unwrapped triangle formula below requires.
        const float p = static_cast<float>(n) * (0.1f + 5.0f * speed) / rate;
        const float mod =
            (std::sin(6.283185f * p) + 0.5f * (1.0f - 2.0f * std::fabs(2.0f * p - 1.0f))) / 1.5f;
        const float minDelay = 0.5f * rate / 1000.0f;
        // The LFO, a sine plus half a triangle scaled back to ±1, sweeps the delay from 0.5 ms to
        // 10 ms. For speed 1, mod ≈ 0.673 and the delay is about 405.4 samples.
        const float delay = minDelay + (mod + 1.0f) * 0.5f * (10.0f * rate / 1000.0f - minDelay);
        EXPECT_NEAR(static_cast<float>(n - 1) - ramp[n - 1], delay, 0.05f) << speed;
    }
}

TEST(SynthDSPTest, TracksA110HertzNote)
{
    SynthDSP s;
    s.isEnabled = true;
    EXPECT_EQ(s.detectedFreq(), 100.0f);
    test::runBlocks(s, test::sine(110.0f, 44100.0f, 4410), 44100.0f);
    // Half a period of 110 Hz is about 200 samples, so an error of one sample there moves the
    // reading by roughly 0.5 Hz, well inside the tolerance.
    EXPECT_NEAR(s.detectedFreq(), 110.0f, 1.5f);
    // Noise-short half periods leave the pitch in place.
    test::runBlocks(s, test::sine(4000.0f, 44100.0f, 2000), 44100.0f);
    EXPECT_NEAR(s.detectedFreq(), 110.0f, 1.5f);
}

TEST(TapeDSPTest, WithEveryStageOffItReturnsTheInputEvenAtFullMix)
{
    TapeDSP t;
    t.isEnabled = true;
    t.mix = 1.0f;
    t.wowFlutter = t.saturation = t.hiss = t.age = t.compression = 0.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    // Exact equality also rules out any added latency or rounding.
    EXPECT_EQ(test::runBlocks(t, in, rate), in);
}

TEST(TapeDSPTest, HissStartsFromTheSameSeedOnEveryStart)
{
    auto hiss = [] {
        TapeDSP t;
        t.isEnabled = true;
        t.mix = 1.0f;
        t.wowFlutter = t.saturation = t.age = t.compression = 0.0f;
        t.hiss = 1.0f;
        return test::runBlocks(t, std::vector<float>(64, 0.0f), rate);
    };
    const std::vector<float> a = hiss();
    EXPECT_EQ(a, hiss());
    // One step of a linear congruential generator from seed 12345, wrapped to 32 bits by unsigned
    // arithmetic: 3554416254. That is about 0.8276 of the range, which centres and scales to a
    // first sample near 0.0131.
    const std::uint32_t first = 12345u * 1103515245u + 12345u;
    EXPECT_FLOAT_EQ(a[0], 0.02f * 2.0f * (static_cast<float>(first) / 4294967296.0f - 0.5f));
}

} // namespace
} // namespace qv
