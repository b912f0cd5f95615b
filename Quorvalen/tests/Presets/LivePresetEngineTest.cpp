/*
 * Sends presets through PresetManager and LivePresetEngine into the engine of the fixture, then
 * checks the engine's own state, the preset captured back from it and the peak of the audio it
 * plays. The manager writes to the engine through the adapter, so the checks read the engine
 * itself. Playing needs a started engine, while applying and capturing do not.
 */
#include "Presets/LivePresetEngine.h"
#include "Pedalboard/PedalboardFixture.h"
#include "Presets/PedalBoard.h"
#include "Presets/PresetManager.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class LivePresetEngineTest : public test::PedalboardFixture {
protected:
    // Members are built in the order they are declared, so presets and board have to stay above
    // manager, which is handed both.
    LivePresetEngine presets{engine};
    PedalBoard board{defaults};
    PresetManager manager{defaults, presets, board};
};

TEST_F(LivePresetEngineTest, AnAppliedPresetReachesTheEngineThatPlaysAndIsCapturedBack)
{
    Preset preset;
    preset.name = "Loud";
    preset.ampDrive = 0.9f;
    preset.cabEnabled = false;
    preset.effects = {{"Boost", true, {{"gain", 24.0f}}}, {"Swarm", true, {{"detune", 0.5f}}}};
    std::vector<std::string> chain = PedalChain::defaultOrderList();
    // The swap gives an order unlike the default, so the chain check below cannot pass if the
    // preset's chain is ignored.
    std::swap(chain[0], chain[1]);
    preset.chain = chain;
    manager.apply(preset);

    EXPECT_EQ(engine.amp().drive, 0.9f);
    EXPECT_FALSE(engine.amp().cabEnabled);
    EXPECT_TRUE(engine.isEffectEnabled("Boost"));
    EXPECT_TRUE(engine.isEffectEnabled("Compressor")) << "left on by the reset";
    EXPECT_EQ(engine.rack().boost.gain.load(), 24.0f);
    EXPECT_EQ(engine.rack().swarm.detune.load(), 0.5f);
    EXPECT_EQ(engine.chainOrder(), PedalChain::normalizedOrder(chain));

    const Preset captured = manager.capturePreset("Again");
    EXPECT_EQ(captured.ampDrive, 0.9f);
    EXPECT_FALSE(captured.cabEnabled);
    EXPECT_EQ(captured.chain, engine.chainOrder());
    const auto boost = std::find_if(captured.effects.begin(), captured.effects.end(),
                                    [](const EffectState& s) { return s.name == "Boost"; });
    ASSERT_NE(boost, captured.effects.end());
    EXPECT_EQ(boost->parameters.at("gain"), 24.0f);
}

TEST_F(LivePresetEngineTest, APresetChangesWhatIsHeard)
{
    engine.start();
    ASSERT_TRUE(engine.isRunning()) << engine.error().toStdString();
    Preset quiet;
    quiet.name = "Quiet";
    quiet.effects = {{"Boost", true, {{"gain", 0.0f}}}};
    manager.apply(quiet);
    // Both takes play the same input and differ just in the Boost gain, 0 against 24. The factor
    // 1.5 asks for a clear rise.
    const float before = peak(play(0.3, 0.05f), 4800);
    Preset loud = quiet;
    loud.effects = {{"Boost", true, {{"gain", 24.0f}}}};
    manager.apply(loud);
    EXPECT_GT(peak(play(0.3, 0.05f), 4800), before * 1.5f);
}

TEST_F(LivePresetEngineTest, OnlyAvailablePluginsCountAsInstalled)
{
    PluginState missing;
    missing.uri = "urn:quorvalen:test:no-such-plugin";
    EXPECT_FALSE(engine.isPluginAvailable(missing));
    PluginState byCodes;
    byCodes.type = 1;
    EXPECT_FALSE(engine.isPluginAvailable(byCodes));
}

} // namespace
} // namespace qv
