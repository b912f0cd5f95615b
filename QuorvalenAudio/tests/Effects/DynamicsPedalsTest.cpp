/*
 * Drives a compressor, a noise gate and a smoothed gain stage with impulses, steady waves and tone
 * bursts, then checks the output and the gain each one reports. The gate is fed one sample per
 * call so that its state can be read after each sample. All three keep their gain between calls,
 * so later buffers continue from where earlier ones ended.
 */
#include "Effects/TestSignals.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/IOGainDSP.h"
#include "QuorvalenAudio/Effects/NoiseGateDSP.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

constexpr float cdRate = 44100.0f;

TEST(CompressorDSPTest, DelaysByExactlySixtyFourSamples)
{
    CompressorDSP c;
    std::vector<float> impulse(256, 0.0f);
    impulse[0] = 0.01f;
    const std::vector<float> out = test::runBlocks(c, impulse, cdRate, 100);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == 64) {
            EXPECT_NEAR(out[i], 0.01f, 1e-6f);
        } else {
            EXPECT_EQ(out[i], 0.0f) << i;
        }
    }
}

TEST(CompressorDSPTest, TwentyDecibelsOverThresholdAtRatioFourSettleAtFifteenOfReduction)
{
    // The ratio is left at its default, which the expected figure needs to be 4: 20 dB over the
    // threshold shrinks to 20 / 4 = 5 dB, a reduction of 15. Two seconds of signal let the gain
    // settle.
    CompressorDSP c;
    c.threshold = -30.0f;
    c.knee = 0.0f;
    // A square wave's RMS equals its amplitude: -10 dBFS.
    std::vector<float> square(88200);
    for (std::size_t i = 0; i < square.size(); ++i) {
        square[i] = (i / 50) % 2 == 0 ? 0.316228f : -0.316228f;
    }
    test::runBlocks(c, square, cdRate);
    EXPECT_NEAR(test::decibels(c.currentGain()), -15.0, 0.1);
}

TEST(CompressorDSPTest, RatioBelowOneDoesNotCompress)
{
    CompressorDSP c;
    c.ratio = 0.5f;
    test::runBlocks(c, test::sine(100.0f, cdRate, 44100, 0.9f), cdRate);
    EXPECT_FLOAT_EQ(c.currentGain(), 1.0f);
}

// Silence, a 220 Hz tone, then silence, with the lengths in samples. None of them may be negative.
std::vector<float> burst(int before, int length, int after, float amplitude)
{
    std::vector<float> out(static_cast<std::size_t>(before + length + after), 0.0f);
    const std::vector<float> tone = test::sine(220.0f, cdRate, length, amplitude);
    std::copy(tone.begin(), tone.end(), out.begin() + before);
    return out;
}

TEST(NoiseGateDSPTest, OpensHoldsAndClosesInSequence)
{
    NoiseGateDSP gate;
    gate.isEnabled = true;
    using S = NoiseGateDSP::GateState;
    std::vector<S> seen;
    std::vector<float> signal = burst(100, 8000, 90000, 0.5f);
    int holdingSamples = 0;
    for (float& x : signal) {
        gate.process(&x, 1, cdRate);
        // Records a state only when it changes, so the list shows the order of transitions and not
        // their lengths.
        if (seen.empty() || seen.back() != gate.gateState()) {
            seen.push_back(gate.gateState());
        }
        if (gate.gateState() == S::open || gate.gateState() == S::holding) {
            EXPECT_EQ(gate.gateGain(), 1.0f);
        }
        holdingSamples += gate.gateState() == S::holding ? 1 : 0;
    }
    const std::vector<S> expected{S::closed, S::opening, S::open, S::holding, S::closing, S::closed};
    EXPECT_EQ(seen, expected);
    // 2205 samples are 50 ms at 44.1 kHz.
    EXPECT_EQ(holdingSamples, 2205);
    // A closed gate rests at 0.0001, which is -80 dB, and not at zero.
    EXPECT_NEAR(gate.gateGain(), 0.0001f, 1e-7f);
}

TEST(NoiseGateDSPTest, ANewNoteWhileClosingReopensWithoutAJump)
{
    NoiseGateDSP gate;
    gate.isEnabled = true;
    std::vector<float> first = burst(0, 4000, 50000, 0.5f);
    for (float& x : first) {
        gate.process(&x, 1, cdRate);
    }
    // The case means something only if the new note arrives during the release, so the test stops
    // here otherwise.
    ASSERT_EQ(gate.gateState(), NoiseGateDSP::GateState::closing);
    const float before = gate.gateGain();
    std::vector<float> note = test::sine(220.0f, cdRate, 400, 0.9f);
    for (float& x : note) {
        gate.process(&x, 1, cdRate);
        if (gate.gateState() == NoiseGateDSP::GateState::opening) {
            // Checked on the first opening sample: the gain must carry on from near its present
            // level and not restart from the closed one.
            EXPECT_GT(gate.gateGain(), before * 0.5f);
            return;
        }
    }
    FAIL() << "the gate did not reopen";
}

TEST(IOGainDSPTest, GlidesTowardsItsTargetAcrossBuffers)
{
    IOGainDSP stage;
    std::vector<float> ones(64, 1.0f);
    stage.process(ones.data(), 64, cdRate);
    EXPECT_EQ(ones, std::vector<float>(64, 1.0f));
    stage.targetGain = 0.0f;
    std::vector<float> a(64, 1.0f);
    stage.process(a.data(), 64, cdRate);
    // One smoothing step is applied before the first sample is scaled: a 10 ms time constant is
    // 441 samples, and exp(-1/441) ≈ 0.997735.
    EXPECT_NEAR(a[0], std::exp(-1.0f / (cdRate * 0.01f)), 1e-6f);
    EXPECT_NEAR(stage.smoothingCoef(), 0.997735f, 1e-6f);
    std::vector<float> b(64, 1.0f);
    stage.process(b.data(), 64, cdRate);
    EXPECT_LT(b[0], a[63]);
    stage.targetGain = 2.0f;
    // Snapping skips the glide, so the very first sample is already doubled from 0.25 to 0.5.
    stage.snapToTarget();
    std::vector<float> c(8, 0.25f);
    stage.process(c.data(), 8, cdRate);
    EXPECT_EQ(c, std::vector<float>(8, 0.5f));
}

TEST(IOGainDSPTest, AnEmptyBufferOnlyUpdatesTheCoefficient)
{
    IOGainDSP stage;
    stage.targetGain = 0.5f;
    stage.process(nullptr, 0, 48000.0f);
    EXPECT_EQ(stage.currentGain(), 1.0f);
    // exp(-1/480) for 48 kHz; the coefficient follows the rate although no sample is processed and
    // the gain stays put.
    EXPECT_NEAR(stage.smoothingCoef(), 0.997919f, 1e-6f);
}

} // namespace
} // namespace qv
