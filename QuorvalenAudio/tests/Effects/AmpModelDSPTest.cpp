#include "QuorvalenAudio/Effects/AmpModelDSP.h"

#include "Effects/TestSignals.h"
#include "QuorvalenAudio/Effects/AmpSaturation.h"
#include "QuorvalenAudio/Effects/AmpVoicing.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::rate;

TEST(AmpSaturationTest, CeilingPassesUpToNineTenthsAndNeverExceedsOne)
{
    for (float y = -0.9f; y <= 0.9f; y += 0.01f) {
        EXPECT_EQ(softCeiling(y), y);
    }
    for (float y : {0.95f, 1.0f, 1.4f, 5.0f, 1e6f, -2.0f, -1e9f}) {
        const float out = softCeiling(y);
        EXPECT_LE(std::fabs(out), 1.0f);
        EXPECT_GT(std::fabs(out), 0.9f);
        EXPECT_EQ(std::signbit(out), std::signbit(y));
    }
}

TEST(AmpSaturationTest, CurvesKeepSilenceSilentAndTheDiodeIsAsymmetric)
{
    EXPECT_FLOAT_EQ(tubeSaturate(0.0f, 0.3f), 0.0f);
    EXPECT_FLOAT_EQ(diodeSaturate(0.0f, 0.4f), 0.0f);
    EXPECT_NEAR(diodeSaturate(100.0f, 0.0f), 0.8f, 1e-6f);
    EXPECT_NEAR(diodeSaturate(-100.0f, 0.0f), -0.5f, 1e-6f);
    EXPECT_NEAR(solidSaturate(1000.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(fastTanh(0.5f), std::tanh(0.5f), 1e-6f);
}

std::vector<float> render(AmpModelDSP& amp, const std::vector<float>& input)
{
    return test::runBlocks(amp, input, rate);
}

TEST(AmpModelDSPTest, OutputStaysWithinOneForEveryModelAndBlend)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    std::vector<float> loud(phrase.begin(), phrase.begin() + 48000);
    for (float& v : loud) {
        v *= 4.0f;
    }
    for (AmpModel model : allAmpModels) {
        for (float blend : {0.0f, 0.3f, 0.85f, 1.0f}) {
            AmpModelDSP amp;
            amp.currentModel = model;
            amp.gain = 1.0f;
            amp.drive = 1.0f;
            amp.master = 1.0f;
            amp.bass = 1.0f;
            amp.blend = blend;
            for (float v : render(amp, loud)) {
                ASSERT_LE(std::fabs(v), 1.0f) << rawValue(model) << " blend " << blend;
            }
        }
    }
}

TEST(AmpModelDSPTest, ResetRestartsLikeANewProcessorWithoutAFadeIn)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    AmpModelDSP used;
    used.currentModel = AmpModel::orange;
    used.gain = 0.8f;
    render(used, phrase);
    used.reset();
    AmpModelDSP fresh;
    fresh.currentModel = AmpModel::orange;
    fresh.gain = 0.8f;
    const std::vector<float> a = render(used, {phrase.begin(), phrase.begin() + 4800});
    const std::vector<float> b = render(fresh, {phrase.begin(), phrase.begin() + 4800});
    EXPECT_EQ(a, b);
}

TEST(AmpModelDSPTest, AssigningTheSameModelDoesNotReconfigureButAnotherDoes)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> first(phrase.begin(), phrase.begin() + 24000);
    const std::vector<float> second(phrase.begin() + 24000, phrase.begin() + 48000);
    AmpModelDSP reference;
    AmpModelDSP same;
    AmpModelDSP other;
    render(reference, first);
    render(same, first);
    render(other, first);
    same.currentModel = AmpModel::svt;
    other.currentModel = AmpModel::gk;
    const std::vector<float> expected = render(reference, second);
    EXPECT_EQ(render(same, second), expected);
    EXPECT_NE(render(other, second), expected);
}

TEST(AmpModelDSPTest, GainAboveOneActsAsOne)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    AmpModelDSP atOne;
    AmpModelDSP above;
    atOne.gain = 1.0f;
    above.gain = 7.5f;
    EXPECT_EQ(render(atOne, phrase), render(above, phrase));
}

TEST(AmpModelDSPTest, BlendZeroGivesTheCleanPathTimesMaster)
{
    AmpModelDSP amp;
    amp.currentModel = AmpModel::darkglass;
    amp.blend = 0.0f;
    amp.master = 0.5f;
    amp.gain = 1.0f;
    amp.drive = 1.0f;
    const std::vector<float> in = test::sine(220.0f, rate, 24000, 0.3f);
    const std::vector<float> out = render(amp, in);
    // Clean path: the oversampling filters pass 220 Hz at unity, master 0.5 gives 1.4 × 0.25.
    EXPECT_NEAR(test::rms(out, 12000) / test::rms(in, 12000), 1.4 * 0.25, 0.01);
}

TEST(AmpModelDSPTest, ADisabledAmpLeavesTheBufferAndSampleRateAlone)
{
    AmpModelDSP amp;
    amp.isEnabled = false;
    std::vector<float> in = test::sine(55.0f, rate, 512);
    const std::vector<float> copy = in;
    amp.process(in.data(), 512, 44100.0f);
    EXPECT_EQ(in, copy);
    EXPECT_EQ(amp.sampleRate(), 48000.0f);
    amp.isEnabled = true;
    amp.process(in.data(), 0, 44100.0f);
    EXPECT_EQ(amp.sampleRate(), 44100.0f);
}

TEST(AmpModelDataTest, VoicingsMatchTheModelRecords)
{
    EXPECT_EQ(ampVoicing(AmpModel::darkglass).baseDriveDB, 10.0f);
    EXPECT_FALSE(ampVoicing(AmpModel::gk).sagEnabled);
    EXPECT_TRUE(ampVoicing(AmpModel::orange).sagEnabled);
    EXPECT_EQ(ampVoicing(AmpModel::bassman).trebleFreq, 2500.0f);
}

} // namespace
} // namespace qv
