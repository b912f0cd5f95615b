/*
 * Writes values with applyEffectParameters into an offline engine and reads them back with
 * captureEffectStates, so the tests see what the processors ended up holding. They cover the round
 * trip of stored parameters, limiting and unit conversion, non-finite values, and which effects a
 * capture lists. Engines are local to a test or to a loop pass, so settings don't carry over from
 * one case to the next, except in the round trip, where the pedals share one.
 */
#include "Presets/EffectParameters.h"
#include "Presets/OfflinePresetEngine.h"

#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

// Captures with a board of just this effect, which lists it whether or not it is switched on. If
// it is missing, the NaN result also fails the caller's comparison, as NaN equals nothing; a
// missing key makes at() throw.
float captured(test::OfflinePresetEngine& engine, const std::string& effect, const std::string& key)
{
    for (const EffectState& state : captureEffectStates(engine, {effect}))
        if (state.name == effect)
            return state.parameters.at(key);
    ADD_FAILURE() << effect << " not captured";
    return NAN;
}

TEST(EffectParameters, EveryStoredParameterRoundTripsThroughItsProcessor)
{
    test::OfflinePresetEngine engine;
    for (const std::string_view id : builtInPedalIds) {
        const std::string effect(id);
        const std::set<std::string> board{effect};
        const std::vector<EffectState> states = captureEffectStates(engine, board);
        const auto before =
            std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == effect; });
        ASSERT_NE(before, states.end()) << effect;
        // Without this an effect that captured nothing would pass, as the loops below would have
        // nothing to check.
        ASSERT_FALSE(before->parameters.empty()) << effect;
        std::map<std::string, float> moved;
        for (const auto& [key, value] : before->parameters) {
            // Dereferenced unchecked, so each captured key needs a range of its own.
            const ParameterRange range = *parameterRange(effect, key);
            // A value inside the knob, different from the current one.
            moved[key] = key == "voices" ? 2.0f : range.minimum + (range.maximum - range.minimum) * 0.25f;
        }
        // Applied together and checked afterwards, so a parameter that overwrites another one
        // shows up.
        applyEffectParameters(effect, moved, engine);
        for (const auto& [key, value] : moved)
            EXPECT_NEAR(captured(engine, effect, key), value, 1e-4f) << effect << " " << key;
    }
}

TEST(EffectParameters, ValuesFromOutsideAKnobAreLimitedToItAndNonFiniteOnesIgnored)
{
    struct Case {
        const char* effect;
        const char* key;
        float stored;
        float expected;
    };
    // Most rows end at a limit of the knob, such as a ratio of 500 coming back as 20. Voices also
    // lose their fraction, 3.9 becoming 3. Plasma's frequency accepts two scales: 0.2 and 1.0 come
    // back unchanged, while 255 is converted to 0.5 and 99999 ends at 1.0.
    const Case cases[] = {
        {"Compressor", "ratio", 500.0f, 20.0f},
        {"Compressor", "threshold", -1e30f, -40.0f},
        {"Delay", "feedback", 3.0f, 0.9f},
        {"EQ", "lowGain", 40.0f, 12.0f},
        {"Overdrive", "drive", -2.0f, 0.0f},
        {"Swarm", "voices", 1e9f, 6.0f},
        {"Swarm", "voices", 3.9f, 3.0f},
        {"Plasma", "frequency", 255.0f, 0.5f},
        {"Plasma", "frequency", 1.0f, 1.0f},
        {"Plasma", "frequency", 0.2f, 0.2f},
        {"Plasma", "frequency", 99999.0f, 1.0f},
        {"Synth", "filterFreq", 2550.0f, 0.5f},
        // Stored in the processor's units: the knob's cents and hertz converted back.
        {"Swarm", "detune", 20.0f, 1.0f},
        {"Swarm", "voices", 0.0f, 2.0f},
        {"Warp", "speed", 5.0f, 0.98f},
        {"Compressor", "attack", 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        test::OfflinePresetEngine engine;
        applyEffectParameters(c.effect, {{c.key, c.stored}}, engine);
        EXPECT_FLOAT_EQ(captured(engine, c.effect, c.key), c.expected)
            << c.effect << " " << c.key << " " << c.stored;
    }
    // Limiting alone would not do: infinity would land on an end of the knob, and NaN slips
    // through ordinary comparisons. The old value has to survive exactly.
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        test::OfflinePresetEngine engine;
        const float before = captured(engine, "Delay", "time");
        applyEffectParameters("Delay", {{"time", bad}}, engine);
        EXPECT_EQ(captured(engine, "Delay", "time"), before);
    }
}

TEST(EffectParameters, EnvelopeFilterSweepsUpWithoutADirection)
{
    test::OfflinePresetEngine engine;
    auto& filter = engine.rack().envelopeFilter;
    // Starts at the opposite sign, so the check shows that an empty map writes 1 and doesn't
    // merely leave the value alone.
    filter.direction = -1.0f;
    applyEffectParameters("Envelope Filter", {}, engine);
    EXPECT_EQ(filter.direction.load(), 1.0f);
    applyEffectParameters("Envelope Filter", {{"direction", -0.5f}}, engine);
    EXPECT_EQ(filter.direction.load(), -0.5f);
    applyEffectParameters("Unknown", {{"direction", 0.0f}}, engine);
}

TEST(EffectParameters, CaptureOfAQuietEngineHoldsOnlyTheCompressorAndTheEqSwitchedOff)
{
    test::OfflinePresetEngine engine;
    for (const std::string_view id : builtInPedalIds)
        engine.setEffectEnabled(id, false);
    const std::vector<EffectState> states = captureEffectStates(engine, {});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], (EffectState{"Compressor", false, {}}));
    EXPECT_EQ(states[1], (EffectState{"EQ", false, {}}));

    engine.setEffectEnabled("Chorus", true);
    const std::vector<EffectState> withChorus = captureEffectStates(engine, {"Noise Gate"});
    // Noise Gate is listed for being on the board though switched off, Chorus for being switched
    // on though not on the board; the Compressor and the EQ make up the four.
    ASSERT_EQ(withChorus.size(), 4u);
    EXPECT_EQ(withChorus[0].name, "Noise Gate");
    EXPECT_FALSE(withChorus[0].enabled);
    EXPECT_EQ(withChorus[1].name, "Chorus");
    EXPECT_TRUE(withChorus[1].enabled);
    EXPECT_EQ(withChorus[1].parameters.size(), 3u);
}

TEST(EffectParameters, ANonFiniteProcessorValueIsNotCaptured)
{
    test::OfflinePresetEngine engine;
    // Set on the processor directly, because applyEffectParameters would ignore a NaN.
    engine.rack().plasma.chaos = std::numeric_limits<float>::quiet_NaN();
    const auto states = captureEffectStates(engine, {"Plasma"});
    const auto plasma =
        std::find_if(states.begin(), states.end(), [](const auto& s) { return s.name == "Plasma"; });
    ASSERT_NE(plasma, states.end());
    // Only the bad key is left out; the effect and its other parameters are still captured.
    EXPECT_FALSE(plasma->parameters.contains("chaos"));
    EXPECT_TRUE(plasma->parameters.contains("mix"));
}

} // namespace
} // namespace qv
