/*
 * Follows values between the scale shown on a knob and the unit the processor stores. The tests
 * set a shown value, read the FakePedalRack field to see what was stored, and use get() for the
 * way back. Values out of range, NaN and the notification sent by each write are covered too.
 */
#include "FakePedalRack.h"

#include "Pedals/PedalSpec.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::knob;

class PedalKnobTest : public ::testing::Test {
protected:
    test::FakePedalRack live;
};

TEST(KnobConversion, ConvertsBothWays)
{
    const KnobConversion milliseconds = KnobConversion::milliseconds();
    EXPECT_FLOAT_EQ(milliseconds.displayed(0.25f), 250);
    EXPECT_FLOAT_EQ(milliseconds.parameter(250), 0.25f);
    // Shown = 100 + 4900 x stored: 0.5 gives 2550, and 100 goes back to 0.
    const KnobConversion affine = KnobConversion::affine(100, 4900);
    EXPECT_FLOAT_EQ(affine.displayed(0.5f), 2550);
    EXPECT_FLOAT_EQ(affine.parameter(100), 0);
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3; rounding to even would
    // give 2 and -2.
    const KnobConversion whole = KnobConversion::wholeNumber();
    for (auto [shown, stored] :
         {std::pair{2.5f, 3.0f}, {3.49f, 3.0f}, {5.5f, 6.0f}, {6.6f, 7.0f}, {-2.5f, -3.0f}})
        EXPECT_EQ(whole.parameter(shown), stored) << shown;
}

TEST_F(PedalKnobTest, SetWritesTheProcessorInItsOwnUnit)
{
    knob("Noise Gate", "RELEASE").set(250);
    EXPECT_FLOAT_EQ(live.rack.noiseGate.release, 0.25f);
    EXPECT_FLOAT_EQ(knob("Noise Gate", "RELEASE").get(), 250);

    knob("Synth", "FILTER").set(2550);
    EXPECT_FLOAT_EQ(live.rack.synth.filterFreq, 0.5f);
    knob("Synth", "FILTER").set(100);
    EXPECT_FLOAT_EQ(live.rack.synth.filterFreq, 0);

    for (auto [shown, stored] : {std::pair{2.5f, 3}, {3.49f, 3}, {5.5f, 6}}) {
        knob("Swarm", "VOICES").set(shown);
        EXPECT_EQ(live.rack.swarm.voices.load(), stored) << shown;
        EXPECT_FLOAT_EQ(knob("Swarm", "VOICES").get(), float(stored));
    }
    knob("Phaser", "STAGES").set(6.6f);
    EXPECT_EQ(live.rack.phaser.stages.load(), 7);
}

TEST_F(PedalKnobTest, DetuneAndSpeedKnobsShowWhatTheProcessorsApply)
{
    // The processor's detune of 1 is 20 cents at the outer voices.
    knob("Swarm", "DETUNE").set(10);
    EXPECT_FLOAT_EQ(live.rack.swarm.detune, 0.5f);
    knob("Swarm", "DETUNE").set(20);
    EXPECT_FLOAT_EQ(live.rack.swarm.detune, 1.0f);
    // The processor's LFO runs at 0.1 + 5 x speed Hz.
    knob("Warp", "SPEED").set(2.6f);
    // (2.6 - 0.1) / 5 = 0.5; the tolerance is there because 0.1 and 2.6 have no exact float.
    EXPECT_NEAR(live.rack.warp.speed, 0.5f, 1e-6);
    knob("Warp", "SPEED").set(5);
    EXPECT_NEAR(0.1f + 5 * live.rack.warp.speed, 5.0f, 1e-5);
    EXPECT_NEAR(knob("Warp", "SPEED").get(), 5.0f, 1e-5);
}

TEST_F(PedalKnobTest, ReverbDecayGoesThroughItsSetter)
{
    const float roomBefore = live.rack.reverb.roomSize;
    knob("Reverb", "DECAY").set(4);
    EXPECT_FLOAT_EQ(knob("Reverb", "DECAY").get(), 4);
    // Setting the decay also has to move the room size, which would stay as it was if the knob
    // stored its value past the setter.
    EXPECT_NE(float(live.rack.reverb.roomSize), roomBefore);
}

TEST_F(PedalKnobTest, ValuesOutsideTheRangeAreClampedAndNaNIsIgnored)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* pedal;
        const char* label;
        float given;
        float shown;
    } cases[] = {
        {"Delay", "TIME", 5000, 1000}, {"Delay", "TIME", -infinity, 50}, {"Swarm", "VOICES", infinity, 6},
        {"Swarm", "VOICES", -3, 2},    {"Phaser", "STAGES", 1e9f, 12},   {"EQ", "LOW", -40, -12},
    };
    // The rows share one rack, so each set must overwrite what the one before left; infinities
    // land on the ends, such as 6 for VOICES.
    for (const auto& row : cases) {
        knob(row.pedal, row.label).set(row.given);
        EXPECT_FLOAT_EQ(knob(row.pedal, row.label).get(), row.shown) << row.pedal << " " << row.given;
    }
    // 5 is neither end of the 2 to 6 range nor the default of 4, so a NaN that was clamped or
    // reset would be noticed.
    knob("Swarm", "VOICES").set(5);
    const int notifications = live.notifications;
    knob("Swarm", "VOICES").set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(live.rack.swarm.voices.load(), 5);
    EXPECT_EQ(live.notifications, notifications) << "nothing was written";
}

TEST_F(PedalKnobTest, EverySetSendsOneNotification)
{
    const PedalKnob& threshold = knob("Compressor", "THRESHOLD");
    threshold.set(-10);
    EXPECT_EQ(live.notifications, 1);
    threshold.set(-10);
    EXPECT_EQ(live.notifications, 2) << "also when the value is unchanged";
}

} // namespace
} // namespace qv
