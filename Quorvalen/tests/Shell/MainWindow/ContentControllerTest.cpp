/*
 * Checks which tab a launch starts on, and what a change of tab stores and stops. The start rule
 * is a static function that needs just a defaults store; tab changes go through a controller built
 * on that store and on a fake that counts the stops asked of it. The expectations read these back,
 * so no audio service takes part.
 */
#include "Shell/MainWindow/ContentController.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/MainWindow/TabServices.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class FakeServices final : public TabServices {
public:
    void stopBackingSession() override { ++backingStops; }
    bool isMetronomeRunning() const override { return metronomeRunning; }
    void stopMetronome() override
    {
        ++metronomeStops;
        // The flag falls with the stop, so a later isMetronomeRunning() answers as a stopped
        // metronome would.
        metronomeRunning = false;
    }
    int backingStops = 0;
    int metronomeStops = 0;
    bool metronomeRunning = false;
};

class ContentControllerTest : public test::TemporaryFolderTest {
protected:
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    FakeServices services;
};

TEST_F(ContentControllerTest, StartTabRules)
{
    struct Case {
        std::optional<bool> launchedBefore;
        std::optional<std::string> stored;
        AppTab expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "amp", AppTab::scales}, // first launch
        {true, "amp", AppTab::amp},
        {true, "partitions", AppTab::scales},
        {true, std::nullopt, AppTab::scales},
        {true, "transcription", AppTab::transcription},
        {false, "backing", AppTab::scales},
    };
    for (const auto& c : cases) {
        // The cases share one store: both keys go first, so that nullopt means absent and not left
        // over from the case before.
        defaults.remove("Quorvalen.hasLaunchedBefore");
        defaults.remove("Quorvalen.lastSelectedTab");
        if (c.launchedBefore)
            defaults.setBoolean("Quorvalen.hasLaunchedBefore", *c.launchedBefore);
        if (c.stored)
            defaults.setText("Quorvalen.lastSelectedTab", *c.stored);
        EXPECT_EQ(ContentController::startTab(defaults), c.expected) << c.stored.value_or("-");
    }
}

TEST_F(ContentControllerTest, TabChangesAreStoredAndStopWhatMustNotRunAlong)
{
    ContentController controller(defaults, services);
    controller.select(AppTab::amp);
    EXPECT_EQ(defaults.text("Quorvalen.lastSelectedTab"), "amp");
    EXPECT_EQ(services.backingStops, 0);
    controller.select(AppTab::tuner);
    EXPECT_EQ(services.backingStops, 1);
    controller.select(AppTab::backing);
    // Entering the backing tab with the metronome at rest asks for no stop; with it running, as
    // below, the count goes from 0 to 1.
    EXPECT_EQ(services.metronomeStops, 0);
    EXPECT_FALSE(controller.showsMetronome());
    controller.select(AppTab::scales);
    services.metronomeRunning = true;
    controller.select(AppTab::backing);
    EXPECT_EQ(services.metronomeStops, 1);
    EXPECT_EQ(defaults.text("Quorvalen.lastSelectedTab"), "backing");
}

} // namespace
} // namespace qv
