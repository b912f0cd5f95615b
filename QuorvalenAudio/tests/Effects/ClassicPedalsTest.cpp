#include "Effects/TestSignals.h"

#include "QuorvalenAudio/Effects/BoostDSP.h"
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
    fuzz.fuzz = 0.9f;
    EXPECT_GT(peak(test::runBlocks(fuzz, silence, rate)), 0.0f);
}

TEST(DrivePedalsTest, DistortionBiasDecaysThroughItsDCTracker)
{
    DistortionDSP d;
    d.isEnabled = true;
    const std::vector<float> out = test::runBlocks(d, std::vector<float>(48000, 0.0f), rate);
    EXPECT_GT(std::fabs(out[10]), std::fabs(out[47000]) * 10.0f);
}

TEST(DrivePedalsTest, FlatBoostIsCleanBelowItsSaturator)
{
    BoostDSP b;
    b.isEnabled = true;
    b.gain = 0.0f;
    const std::vector<float> in = test::sine(440.0f, rate, 4800, 0.9f);
    const std::vector<float> out = test::runBlocks(b, in, rate);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_NEAR(out[i], in[i], 2e-5f);
    }
    std::vector<float> loud{2.0f};
    BoostDSP fresh;
    fresh.isEnabled = true;
    fresh.gain = 0.0f;
    fresh.process(loud.data(), 1, rate);
    EXPECT_NEAR(loud[0], std::tanh(2.0f), 1e-5f);
}

TEST(ModulationPedalsTest, FlangerInvertsTheWetSignalAboveSevenTenths)
{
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
    EXPECT_NE(run(4), run(2));
}

TEST(ModulationPedalsTest, TremoloSwingsBetweenSilenceAndUnityAtFullDepth)
{
    TremoloDSP t;
    t.isEnabled = true;
    t.depth = 1.0f;
    t.rate = 5.0f;
    const std::vector<float> out = test::runBlocks(t, std::vector<float>(9600, 1.0f), rate);
    EXPECT_NEAR(*std::min_element(out.begin(), out.end()), 0.0f, 1e-4f);
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 1.0f, 1e-4f);
    TremoloDSP still;
    still.isEnabled = true;
    still.depth = 0.0f;
    const std::vector<float> in = test::bassPhrase(rate);
    EXPECT_EQ(test::runBlocks(still, in, rate), in);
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

TEST(FilterPedalsTest, EnvelopeFilterSettlesOnItsRestingFrequency)
{
    EnvelopeFilterDSP up;
    up.isEnabled = true;
    test::runBlocks(up, std::vector<float>(2000, 0.0f), rate);
    EXPECT_NEAR(up.smoothedFreq(), 100.0f, 0.01f);
    EnvelopeFilterDSP down;
    down.isEnabled = true;
    down.direction = -1.0f;
    down.range = 0.5f;
    test::runBlocks(down, std::vector<float>(2000, 0.0f), rate);
    EXPECT_NEAR(down.smoothedFreq(), 0.5f * 2400.0f + 100.0f, 0.01f);
    down.reset();
    EXPECT_EQ(down.smoothedFreq(), 200.0f);
}

TEST(FilterPedalsTest, UnknownEnvelopeModeIsAQuieterBandPass)
{
    const std::vector<float> in = test::bassPhrase(rate);
    EnvelopeFilterDSP odd;
    EnvelopeFilterDSP band;
    odd.isEnabled = band.isEnabled = true;
    odd.mode = 7;
    band.mode = 1;
    EXPECT_LT(test::rms(test::runBlocks(odd, in, rate)), test::rms(test::runBlocks(band, in, rate)));
}

} // namespace
} // namespace qv
