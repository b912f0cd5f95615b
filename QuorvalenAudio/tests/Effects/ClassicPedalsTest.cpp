/*
 * Tests the drive, modulation and filter pedals, partly through simple properties such as output
 * bounds, silence and limited knobs, and partly against plain versions written out one sample at a
 * time. The plain functions for fuzz, phaser and wah take their input by value, start from zero
 * state and return the expected samples. The pedals run through the block helper, often with
 * several block sizes, so that work prepared per block or taken from tables must give the same
 * result as the direct formula. The pedals are switched on explicitly before use.
 */
#include "Effects/TestSignals.h"

#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/ChorusDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/OverdriveDSP.h"
#include "QuorvalenAudio/Effects/PhaserDSP.h"
#include "QuorvalenAudio/Effects/TremoloDSP.h"
#include "QuorvalenAudio/Effects/WahDSP.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

using test::rate;

float peak(const std::vector<float>& v)
{
    float m = 0.0f;
    for (float x : v) {
        m = std::max(m, std::fabs(x));
    }
    return m;
}

std::vector<float> loudPhrase()
{
    std::vector<float> v = test::bassPhrase(rate);
    // Fixes the length at one second at 48000, cutting a longer phrase or padding a shorter one
    // with zeros.
    v.resize(48000);
    for (float& x : v) {
        x *= 8.0f;
    }
    return v;
}

TEST(DrivePedalsTest, OutputBoundsHoldAtFullSettings)
{
    OverdriveDSP od;
    od.isEnabled = true;
    od.drive = od.level = od.tone = 1.0f;
    EXPECT_LE(peak(test::runBlocks(od, loudPhrase(), rate)), 1.25f);
    FuzzDSP fz;
    fz.isEnabled = true;
    fz.fuzz = 1.0f;
    fz.level = 0.8f;
    // The fuzz ends in a tanh scaled by half the level, so its bound here is 0.4.
    EXPECT_LE(peak(test::runBlocks(fz, loudPhrase(), rate)), 0.5f * 0.8f);
}

TEST(DrivePedalsTest, SilenceStaysSilentBelowTheRectifier)
{
    const std::vector<float> silence(4800, 0.0f);
    OverdriveDSP od;
    BoostDSP boost;
    FuzzDSP fuzz;
    od.isEnabled = boost.isEnabled = fuzz.isEnabled = true;
    fuzz.fuzz = 0.6f;
    EXPECT_EQ(peak(test::runBlocks(od, silence, rate)), 0.0f);
    EXPECT_EQ(peak(test::runBlocks(boost, silence, rate)), 0.0f);
    EXPECT_EQ(peak(test::runBlocks(fuzz, silence, rate)), 0.0f);
    // Above 0.6 the fuzz mixes in a rectified signal, 2 * |s| - 1, which is -1 for silence. At 0.9
    // its share is 0.3 * 0.75 = 0.225, so silent input gives an offset.
    fuzz.fuzz = 0.9f;
    EXPECT_GT(peak(test::runBlocks(fuzz, silence, rate)), 0.0f);
}

TEST(DrivePedalsTest, DistortionBiasDecaysThroughItsDCTracker)
{
    DistortionDSP d;
    d.isEnabled = true;
    const std::vector<float> out = test::runBlocks(d, std::vector<float>(48000, 0.0f), rate);
    // With silent input the output is nothing but the bias offset, which has to shrink to less
    // than a tenth between these two samples.
    EXPECT_GT(std::fabs(out[10]), std::fabs(out[47000]) * 10.0f);
}

// The fuzz one sample at a time, with its bias wobble counted from the start of each buffer.
std::vector<float> plainFuzz(std::vector<float> x, std::size_t block, float fuzz, float tone, float level,
                             float gate, float bias)
{
    // High-pass coefficient for a corner of 50 Hz, since 314.159 is 2π times 50.
    const float c = std::exp(-314.15924f / rate);
    const float G = 0.05f * gate;
    const float D = std::max(0.001f, G);
    float inputLP = 0;
    float hpState = 0;
    float lastInput = 0;
    float toneLP = 0;
    float outputLP = 0;
    float biasVoltage = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The count starts again with each buffer, so the expected output depends on the block
        // size and has to be computed for the size the pedal is run with.
        const float n = static_cast<float>(i % block);
        inputLP += (x[i] - inputLP) * 0.4f;
        float h = (hpState + inputLP - lastInput) * c;
        hpState = h;
        lastInput = inputLP;
        // A soft gate: below the threshold a sample is scaled by its own size over the threshold.
        // With gate at 0.6 the threshold is 0.03, so 0.015 becomes 0.0075, while a sample just at
        // the threshold keeps its value.
        if (std::fabs(h) < G) {
            h = h * std::fabs(h) / D;
        }
        float s = h * (200 * fuzz + 5);
        // Climbs slowly from 0 towards 0.7 * bias + 0.3, which is 0.44 for a bias of 0.2.
        biasVoltage = 0.9999f * biasVoltage + (0.7f * bias + 0.3f) * 0.0001f;
        const float v = biasVoltage + std::sin(0.001f * n) * (1 - bias) * 0.3f;
        // The two halves clip differently. At v = 0.44 the positive side bends from 0.132 and
        // tends to 1, while the negative side bends from -0.264 and tends to -0.824.
        if (s > 0) {
            const float theta = 0.3f * v;
            s = s > theta ? theta + (1 - theta) * std::tanh(2 * (s - theta)) : s;
        } else {
            const float theta = -0.6f * v;
            s = s < theta ? theta - std::tanh(std::fabs(s - theta)) * (1 - v) : s;
        }
        if (fuzz > 0.6f) {
            const float w = (fuzz - 0.6f) * 2.5f;
            s = 0.3f * w * (2 * std::fabs(s) - 1) + (1 - 0.3f * w) * s;
        }
        // The tone knob does two things: it moves the split frequency, 900 Hz at 0.35, and it
        // cross-fades from the band below the split to the band above it.
        const float t = std::exp((tone * 2000 + 200) * (-6.283185f) / rate);
        toneLP += (s - toneLP) * (1 - t);
        const float o = tone * (s - toneLP) + (1 - tone) * toneLP;
        outputLP += (o - outputLP) * 0.3f;
        x[i] = std::tanh(0.3f * outputLP + 0.7f * o) * level * 0.5f;
    }
    return x;
}

// Buffers shorter and longer than the fuzz's table of wobble values.
TEST(DrivePedalsTest, FuzzGivesTheSamplesOfItsStepByStepCircuitWithTheWobbleRestartingPerBuffer)
{
    const std::vector<float> in = test::bassPhrase(rate);
    for (std::size_t block : {256u, 3000u}) {
        FuzzDSP f;
        f.isEnabled = true;
        f.fuzz = 0.8f;
        f.tone = 0.35f;
        f.level = 0.9f;
        f.gate = 0.6f;
        f.bias = 0.2f;
        const std::vector<float> out = test::runBlocks(f, in, rate, static_cast<int>(block));
        const std::vector<float> expected = plainFuzz(in, block, 0.8f, 0.35f, 0.9f, 0.6f, 0.2f);
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_NEAR(out[i], expected[i], 1e-5f) << "block " << block << " at " << i;
        }
    }
}

TEST(DrivePedalsTest, FlatBoostIsCleanBelowItsSaturator)
{
    BoostDSP b;
    b.isEnabled = true;
    b.gain = 0.0f;
    const std::vector<float> in = test::sine(440.0f, rate, 4800, 0.9f);
    const std::vector<float> out = test::runBlocks(b, in, rate);
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A flat boost stays within this small error even at an amplitude of 0.9, close to full
        // scale.
        ASSERT_NEAR(out[i], in[i], 2e-5f);
    }
    std::vector<float> loud{2.0f};
    // A second pedal is used because the first one still holds state from the sine.
    BoostDSP fresh;
    fresh.isEnabled = true;
    fresh.gain = 0.0f;
    fresh.process(loud.data(), 1, rate);
    EXPECT_NEAR(loud[0], std::tanh(2.0f), 1e-5f);
}

TEST(ModulationPedalsTest, FlangerInvertsTheWetSignalAboveSevenTenths)
{
    // With depth and feedback at 0 the delay stands still and does not repeat, so the largest
    // later sample of an impulse, taken with its sign, shows the polarity of the wet signal. Index
    // 0 is left out because it holds the dry impulse.
    auto firstEcho = [](float mix) {
        FlangerDSP f;
        f.isEnabled = true;
        f.mix = mix;
        f.depth = 0.0f;
        f.feedback = 0.0f;
        std::vector<float> impulse(600, 0.0f);
        impulse[0] = 1.0f;
        const std::vector<float> out = test::runBlocks(f, impulse, rate);
        float extreme = 0.0f;
        for (std::size_t i = 1; i < out.size(); ++i) {
            extreme = std::fabs(out[i]) > std::fabs(extreme) ? out[i] : extreme;
        }
        return extreme;
    };
    EXPECT_GT(firstEcho(0.7f), 0.0f);
    EXPECT_LT(firstEcho(0.8f), 0.0f);
}

TEST(ModulationPedalsTest, PhaserStageCountIsLimitedToTwoThroughTwelve)
{
    const std::vector<float> in = test::bassPhrase(rate);
    auto run = [&](int stages) {
        PhaserDSP p;
        p.isEnabled = true;
        p.stages = stages;
        return test::runBlocks(p, in, rate);
    };
    EXPECT_EQ(run(0), run(2));
    EXPECT_EQ(run(20), run(12));
    // Without this check, a pedal that ignored the stage count would pass the two above.
    EXPECT_NE(run(4), run(2));
}

// The phaser's sweep one sample at a time: LFO, centre frequency, coefficient, then the all-pass
// pairs, so that computing the coefficients ahead of the samples changes nothing.
std::vector<float> plainPhaser(std::vector<float> x, float rateHz, float depth, float feedback, int stages)
{
    float phase = 0;
    float feedbackSample = 0;
    std::array<std::array<float, 2>, 12> states{};
    for (float& sample : x) {
        phase += rateHz / rate;
        if (phase >= 1) {
            phase -= 1;
        }
        const float b = std::pow((std::sin(6.283185f * phase) + 1) * 0.5f, 0.7f);
        // The sweep is exponential between 100 and 4000 Hz at full depth. Depth 0 rests at the
        // geometric middle, about 632 Hz, and 0.8 covers about 145 to 2766 Hz.
        const float f = 100 * std::pow(40.0f, (1 - depth) * 0.5f + b * depth);
        const float t = std::tan(f * 6.283185f / rate * 0.5f);
        const float a = (t - 1) / (t + 1);
        // The feedback is the all-pass output of the previous sample, taken before the dry signal
        // is mixed in.
        float h = sample + feedbackSample * feedback;
        for (int s = 0; s < stages; ++s) {
            // Each stage is two first-order all-pass filters with one state value each, so six
            // stages make twelve filters. They pass all frequencies at equal level; the notches
            // appear only when the result is added to the dry sample.
            for (float& state : states[static_cast<std::size_t>(s)]) {
                const float v = a * h + state;
                state = h - a * v;
                h = v;
            }
        }
        feedbackSample = h;
        sample = (h + sample) * 0.5f;
    }
    return x;
}

TEST(ModulationPedalsTest, PhaserGivesTheSamplesOfItsStepByStepSweep)
{
    const std::vector<float> in = test::bassPhrase(rate);
    // Sizes from very short to long, so that the boundaries fall at different points of the sweep.
    for (int block : {5, 128, 1000}) {
        PhaserDSP p;
        p.isEnabled = true;
        p.rate = 3.0f;
        p.depth = 0.8f;
        p.feedback = 0.6f;
        p.stages = 6;
        const std::vector<float> out = test::runBlocks(p, in, rate, block);
        const std::vector<float> expected = plainPhaser(in, 3.0f, 0.8f, 0.6f, 6);
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_NEAR(out[i], expected[i], 1e-5f) << "block " << block << " at " << i;
        }
    }
}

// One voice without depth is the input 15 ms back (the middle of the 5...25 ms sweep), divided by
// one; more than three voices count as three.
TEST(ModulationPedalsTest, ChorusVoicesAreOneToThree)
{
    const std::vector<float> in = test::bassPhrase(rate);
    auto run = [&](int voices, float depth) {
        ChorusDSP c;
        c.isEnabled = true;
        c.voices = voices;
        c.depth = depth;
        c.mix = 1.0f;
        c.feedback = 0.0f;
        return test::runBlocks(c, in, rate);
    };
    EXPECT_EQ(run(5, 0.4f), run(3, 0.4f));
    EXPECT_NE(run(2, 0.4f), run(3, 0.4f));
    const std::vector<float> single = run(1, 0.0f);
    float lp = 0.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The 720 samples are 15 ms at 48000. Before that the delay line is still empty and the
        // wet signal is zero.
        const float wet = i >= 720 ? in[i - 720] : 0.0f;
        lp += (wet - lp) * 0.3f;
        // At full mix no dry signal is left, but the wet one still goes through a gentle low-pass
        // that is blended in at 0.3.
        ASSERT_NEAR(single[i], 0.3f * lp + 0.7f * wet, 1e-6f) << i;
    }
}

TEST(ModulationPedalsTest, TremoloSwingsBetweenSilenceAndUnityAtFullDepth)
{
    TremoloDSP t;
    t.isEnabled = true;
    t.depth = 1.0f;
    t.rate = 5.0f;
    // A constant input of 1 makes the output equal to the gain, and 9600 samples at 5 Hz are
    // exactly one cycle, so both extremes occur.
    const std::vector<float> out = test::runBlocks(t, std::vector<float>(9600, 1.0f), rate);
    EXPECT_NEAR(*std::min_element(out.begin(), out.end()), 0.0f, 1e-4f);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 1.0f, 1e-4f);
    TremoloDSP still;
    still.isEnabled = true;
    still.depth = 0.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    EXPECT_EQ(test::runBlocks(still, in, rate), in);
}

// At harmonic 1 the dry share is gone: the band below the one-pole split follows the first LFO and the
// band above it the second, half a cycle later.
TEST(ModulationPedalsTest, HarmonicTremoloMovesItsTwoBandsInOpposition)
{
    TremoloDSP t;
    t.isEnabled = true;
    t.harmonic = 1.0f;
    t.depth = 0.8f;
    t.rate = 4.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    const std::vector<float> out = test::runBlocks(t, in, rate, 100);
    float p1 = 0.0f;
    // Half a cycle ahead of the first LFO, so one band is at its quietest while the other is at
    // its loudest.
    float p2 = 0.5f;
    float low = 0.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        p1 += 4.0f / rate;
        p2 += 4.0f / rate;
        p1 -= p1 >= 1.0f ? 1.0f : 0.0f;
        p2 -= p2 >= 1.0f ? 1.0f : 0.0f;
        const float a1 = (std::sin(6.283185f * p1) + 1.0f) * 0.8f * 0.5f;
        const float a2 = (std::sin(6.283185f * p2) + 1.0f) * 0.8f * 0.5f;
        low += (in[i] - low) * 0.15f;
        // The two bands add up to the input, because the upper one is the input less the lower.
        // With a depth of 0.8 each band's gain moves between 0.2 and 1.
        ASSERT_NEAR(out[i], low * (1.0f - a1) + (in[i] - low) * (1.0f - a2), 1e-5f) << i;
    }
}

TEST(FilterPedalsTest, WahRateOutsideItsRangeIsLimited)
{
    const std::vector<float> in = test::bassPhrase(rate);
    auto run = [&](float r) {
        WahDSP w;
        w.isEnabled = true;
        w.rate = r;
        return test::runBlocks(w, in, rate);
    };
    EXPECT_EQ(run(-3.0f), run(0.0f));
    EXPECT_EQ(run(4.0f), run(1.0f));
}

// The wah one sample at a time: sweep, corner and resonance, one state-variable step, output.
std::vector<float> plainWah(std::vector<float> x, float rateKnob, float range, float q, float bass)
{
    // The knob maps exponentially from 0.2 Hz at 0 to 6 Hz at 1; 0.8 gives about 3 Hz.
    const float step = 0.2f * std::pow(30.0f, rateKnob) / rate;
    float phase = 0;
    float lp = 0;
    float bp = 0;
    for (float& sample : x) {
        phase += step;
        if (phase >= 1) {
            phase -= 1;
        }
        const float c = 0.5f - 0.5f * std::cos(6.283185f * phase);
        // The sweep starts at its lowest point, 350 Hz, because c is 0 at phase 0. A range of 0.9
        // takes it up to 2015 Hz.
        const float fc = std::pow(c, 1.3f) * range * 1850 + 350;
        // The resonance rises along with the sweep: with q at 0.3 it goes from 4.4 to 8.4.
        const float Q = 4 * c + 8 * q + 2;
        const float F = 2 * std::sin(fc * 3.1415925f / rate);
        const float hp = sample - lp - bp / Q;
        // The order matters: the high-pass uses both old states, and the low-pass then takes the
        // band-pass value just updated.
        bp = bp + F * hp;
        lp = lp + F * bp;
        sample = std::tanh(0.3f * bass * lp + 1.5f * bp);
    }
    return x;
}

TEST(FilterPedalsTest, WahGivesTheSamplesOfItsStepByStepSweep)
{
    const std::vector<float> in = test::bassPhrase(rate);
    for (int block : {3, 128, 777}) {
        WahDSP w;
        w.isEnabled = true;
        w.rate = 0.8f;
        w.range = 0.9f;
        w.q = 0.3f;
        w.bass = 0.7f;
        const std::vector<float> out = test::runBlocks(w, in, rate, block);
        const std::vector<float> expected = plainWah(in, 0.8f, 0.9f, 0.3f, 0.7f);
        for (std::size_t i = 0; i < in.size(); ++i) {
            ASSERT_NEAR(out[i], expected[i], 1e-5f) << "block " << block << " at " << i;
        }
    }
}

TEST(FilterPedalsTest, EnvelopeFilterSettlesOnItsRestingFrequency)
{
    EnvelopeFilterDSP up;
    up.isEnabled = true;
    test::runBlocks(up, std::vector<float>(2000, 0.0f), rate);
    // An upward filter at rest sits at 100 Hz; the silent input gives the smoothing time to arrive
    // there.
    EXPECT_NEAR(up.smoothedFreq(), 100.0f, 0.01f);
    EnvelopeFilterDSP down;
    down.isEnabled = true;
    down.direction = -1.0f;
    down.range = 0.5f;
    test::runBlocks(down, std::vector<float>(2000, 0.0f), rate);
    // Downwards the resting point is the top of the sweep, 0.5 * 2400 + 100 = 1300 Hz.
    EXPECT_NEAR(down.smoothedFreq(), 0.5f * 2400.0f + 100.0f, 0.01f);
    down.reset();
    // Reset goes to a fixed 200 Hz, not to the resting frequency of the current settings, so the
    // filter glides from there afterwards.
    EXPECT_EQ(down.smoothedFreq(), 200.0f);
}

TEST(FilterPedalsTest, UnknownEnvelopeModeIsAQuieterBandPass)
{
    const std::vector<float> in = test::bassPhrase(rate);
    EnvelopeFilterDSP odd;
    EnvelopeFilterDSP band;
    odd.isEnabled = band.isEnabled = true;
    // Outside the defined modes the pedal must still produce a usable signal, compared here with
    // band-pass, mode 1.
    odd.mode = 7;
    band.mode = 1;
    EXPECT_LT(test::rms(test::runBlocks(odd, in, rate)), test::rms(test::runBlocks(band, in, rate)));
}

} // namespace
} // namespace qv
