/*
 * Covers how many strokes of a drum may ring together and how a style colours its samples.
 * DrumPolyphony::apply walks the hits and gives the oldest ones a choke tick and fade once a drum
 * has more voices than it is allowed. DrumTone holds a Shell for each group of drums, chosen by
 * style name, and a Shell applies pitch, decay, tone and gain to a stereo pair of samples.
 */
#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Drums/DrumPolyphony.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using V = DrumVoice;

TEST(DrumPolyphonyTest, NewerHitsCutTheOldestBeyondTheDrumsVoices)
{
    std::vector<DrumHit> hits{
        DrumHit::struck(0, 36, V::kick, 90),    DrumHit::struck(100, 38, V::snare, 90),
        DrumHit::struck(200, 36, V::kick, 90),  DrumHit::struck(300, 37, V::crossStick, 90),
        DrumHit::struck(400, 57, V::crash, 90), DrumHit::struck(410, 49, V::crash, 90),
    };
    for (int i = 0; i < 5; ++i) {
        // The hats take indices 6 to 10, at ticks 1000 to 1400.
        hits.push_back(DrumHit::struck(1000 + i * 100, 42, V::hatClosed, 90));
    }
    hits[6].chokeTick = 1100; // already cut before the fourth hat arrives
    hits[7].chokeTick = 5000; // cut later than the fifth: moved earlier
    // Three hats may ring at once. The first has ended by 1100, so the fourth, at 1300, needs no
    // cut and the early choke keeps its default fade. The fifth, at 1400, would be one too many,
    // so the second is cut there: its choke moves from 5000 to 1400 and takes the hat's own fade
    // of 0.2.
    DrumPolyphony::apply(hits);

    // A kick has a single voice, so the stroke at 200 ends the one at 0.
    EXPECT_EQ(hits[0].chokeTick, 200);
    EXPECT_DOUBLE_EQ(hits[0].chokeFade, 1.53);
    EXPECT_EQ(hits[1].chokeTick, 300) << "cross-stick and snare share a drum";
    EXPECT_DOUBLE_EQ(hits[1].chokeFade, 1.51);
    EXPECT_FALSE(hits[2].chokeTick.has_value());
    EXPECT_FALSE(hits[4].chokeTick.has_value()) << "notes 57 and 49 are different crashes";
    EXPECT_EQ(hits[6].chokeTick, 1100);
    EXPECT_DOUBLE_EQ(hits[6].chokeFade, DrumHit::defaultChokeFade);
    EXPECT_EQ(hits[7].chokeTick, 1400);
    EXPECT_DOUBLE_EQ(hits[7].chokeFade, 0.2);
    EXPECT_FALSE(hits[8].chokeTick.has_value());
    EXPECT_EQ(DrumPolyphony::rule("ride"), (DrumPolyphony::Rule{4, 0.47}));
}

TEST(DrumToneTest, StylesTakeTheirToneOrTheBorrowedOne)
{
    const DrumTone rock = DrumTone::forStyle("rock", std::nullopt);
    EXPECT_EQ(rock, DrumTone(DrumTone::Shell{}, DrumTone::Shell{}, DrumTone::Shell{}, DrumTone::Shell{}, 8));
    // A second name, when given, supplies the tone in place of the style's own.
    const DrumTone even8 = DrumTone::forStyle("rock", "even8");
    EXPECT_DOUBLE_EQ(even8.snare.pitch, -0.5);
    EXPECT_EQ(even8.room, 12);
    // An unknown style falls back to the neutral tone instead of failing.
    EXPECT_EQ(DrumTone::forStyle("polka", std::nullopt), DrumTone::neutral());
    const DrumTone chaCha = DrumTone::forStyle("chaCha", std::nullopt);
    EXPECT_EQ(chaCha.toms, (DrumTone::Shell{5.0, 0.35, 0.3, 0}));
    EXPECT_EQ(chaCha.ride, (DrumTone::Shell{}));
    const DrumTone metal = DrumTone::forStyle("metal", std::nullopt);
    EXPECT_DOUBLE_EQ(metal.crash.tone, 0.15);
    // Comparing addresses shows that shell() returns a reference to the shared member, so
    // cross-stick and snare cannot drift apart.
    EXPECT_EQ(&metal.shell(V::crossStick), &metal.snare);
    EXPECT_EQ(&metal.shell(V::hatPedal), &metal.hiHat);
    EXPECT_EQ(&metal.shell(V::rideBell), &metal.ride);
    EXPECT_EQ(&metal.shell(V::tomFloor), &metal.toms);
}

TEST(DrumToneTest, ShellsShapeSamples)
{
    const std::vector<float> ramp{0.0F, 0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F, 0.8F};
    const auto [left, right] = DrumTone::Shell{}.process(ramp, ramp, 48000);
    EXPECT_EQ(left, ramp);

    // Twelve semitones up doubles the reading speed, so every second sample is taken. Nine samples
    // give floor(9 / 2) = 4, and the final 0.8 is not reached.
    const auto [up, upRight] = DrumTone::Shell{12, std::nullopt, 0, 0}.process(ramp, ramp, 48000);
    EXPECT_EQ(up, (std::vector<float>{0.0F, 0.2F, 0.4F, 0.6F}));
    EXPECT_EQ(upRight.size(), up.size());
    EXPECT_EQ(resampleLinear({0.25F}, 2.0), (std::vector<float>{0.25F}));
    EXPECT_TRUE(resampleLinear({}, 2.0).empty());

    const std::vector<float> ones(48000, 1.0F);
    const auto [faded, fadedRight] = DrumTone::Shell{0, 0.001, 0, 0}.process(ones, ones, 48000);
    // The first 20 ms, 960 samples at 48000, stay at full level before the decay starts.
    const auto hold = 960U;
    // The shortest decay is 5 ms: silent about 7.6 time constants after the hold.
    EXPECT_EQ(faded.size(), hold + static_cast<std::size_t>(std::ceil(-std::log(0.0005) * 240)));
    EXPECT_FLOAT_EQ(faded[hold - 1], 1.0F);
    EXPECT_FLOAT_EQ(faded[hold + 240], static_cast<float>(std::exp(-1.0)));
    // A sample no longer than the hold has nothing to decay and comes back whole.
    const std::vector<float> holdOnly(hold, 1.0F);
    EXPECT_EQ((DrumTone::Shell{0, 0.1, 0, 0}.process(holdOnly, holdOnly, 48000).first), holdOnly);

    const auto [louder, louderRight] =
        DrumTone::Shell{0, std::nullopt, 0, 6.0}.process({0.5F}, {0.5F}, 48000);
    // The last Shell value is a gain in decibels: 6 dB is 10^(6 / 20), about 1.995.
    EXPECT_NEAR(louder[0], 0.5F * 1.99526F, 1e-5);
}

TEST(DrumToneTest, BrightnessBoostsChangesAndLeavesASteadySignal)
{
    const std::vector<float> steady(4000, 0.5F);
    EXPECT_EQ(applyBrightness(steady, 0.0F, 48000), steady);
    // A constant signal changes just once, at its start from silence, so brightness acts there and
    // fades out. The 4000 samples give the filter time to settle back to 0.5.
    const std::vector<float> bright = applyBrightness(steady, 0.5F, 48000);
    EXPECT_NEAR(bright.back(), 0.5F, 1e-5) << "settled";
    EXPECT_GT(bright.front(), 0.5F) << "the step at the start is boosted";
    const std::vector<float> dark = applyBrightness(steady, -0.5F, 48000);
    EXPECT_LT(dark.front(), 0.5F);
    EXPECT_TRUE(applyBrightness({}, 1.0F, 48000).empty());
}

} // namespace
} // namespace qv
