/*
 * Checks the page controller against the fixture's offline engine: power, the handing over of the
 * current preset, and the space bar. Controllers are built on services that outlive them, so one
 * test can replace the controller and keep the same run. The demo player follows the engine on the
 * next event loop turn, which is why the demo steps are each followed by settle().
 */
#include "AmpPageFixture.h"

#include "Amp/AmpPageController.h"

#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Demo = DemoPlayer::DemoType;

class AmpPageControllerTest : public test::AmpPageFixture {
protected:
    // A preset the manager holds as current while the engine plays something else.
    Preset makeCurrent(FactoryPreset which)
    {
        Preset preset = factoryPreset(which);
        // Applying also writes the preset to the engine, so the reset must come after it to set
        // the two apart.
        presets.apply(preset);
        engine.resetToDefaults();
        return preset;
    }
};

TEST_F(AmpPageControllerTest, PowerStartsAndStopsTheEngine)
{
    AmpPageController controller(services);
    controller.togglePower();
    EXPECT_TRUE(engine.isRunning()) << engine.error().toStdString();
    controller.togglePower();
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(AmpPageControllerTest, TheCurrentPresetReachesTheEngineOncePerRun)
{
    const Preset preset = makeCurrent(FactoryPreset::metal);
    // Were the default drive equal to the preset's, the check after applying would prove nothing.
    ASSERT_NE(engine.amp().drive, preset.ampDrive);
    {
        AmpPageController first(services);
        first.applyInitialPresetOnce();
        EXPECT_FLOAT_EQ(engine.amp().drive, preset.ampDrive);
        EXPECT_EQ(rawValue(engine.amp().model), preset.ampModel);
    }
    // The page shown again (a new page, the same run) leaves the sound as the user set it.
    engine.resetToDefaults();
    // A fresh controller must still know that the preset was handed over, so that memory has to
    // outlive the first one.
    AmpPageController second(services);
    second.applyInitialPresetOnce();
    second.applyInitialPresetOnce();
    EXPECT_FLOAT_EQ(engine.amp().drive, PedalboardEngine::AmpSettings{}.drive);
}

TEST_F(AmpPageControllerTest, SpaceAsksForPowerWhileTheAmpIsOff)
{
    AmpPageController controller(services);
    std::vector<int> requests;
    QObject::connect(&controller, &AmpPageController::demoHintRequested,
                     [&](int request) { requests.push_back(request); });
    controller.spaceKeyAction();
    controller.spaceKeyAction();
    // Each press raises the number, so a repeated request is still a new value.
    EXPECT_EQ(requests, (std::vector<int>{1, 2}));
    EXPECT_FALSE(engine.isDemoPlaying());
}

TEST_F(AmpPageControllerTest, SpaceTogglesTheDemoPlayedLast)
{
    AmpPageController controller(services);
    engine.start();
    settle();
    controller.spaceKeyAction();
    settle();
    // No demo has been played yet, so this is the one the space bar falls back on.
    EXPECT_EQ(engine.currentDemoName(), std::optional<std::string>("lourd"));
    controller.spaceKeyAction();
    settle();
    EXPECT_FALSE(engine.isDemoPlaying());

    // A demo started from the buttons becomes the space bar's, and stays it once stopped.
    demos.play(Demo::funky);
    settle();
    demos.stop();
    settle();
    EXPECT_EQ(controller.lastDemo(), Demo::funky);
    controller.spaceKeyAction();
    settle();
    EXPECT_EQ(engine.currentDemoName(), std::optional<std::string>("funky"));
    // With the amp running, none of the presses asked for power.
    EXPECT_EQ(controller.demoHintRequest(), 0);
}

} // namespace
} // namespace qv
