/*
 * Checks how the content controller picks the start tab, stores each selected tab, stops playback
 * on a tab change and decides whether the mini transport shows. The controller is given two
 * collaborators: a defaults store on a file in a temporary folder, and a fake of the tab services.
 * The fake counts stop calls and answers queries from plain flags. Each test sets flags or stored
 * values first, then selects a tab, then reads the store, the counters or the controller's own
 * answer.
 */
#include "App/MainWindow/ContentController.h"
#include "App/MainWindow/TabServices.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Stop calls are counted rather than performed, so a test can tell one stop from none or two.
class FakeServices final : public TabServices {
public:
    void stopBackingSession() override { ++backingStops; }
    bool isBackingPlaying() const override { return backingPlaying; }
    bool backingShowsSongList() const override { return songList; }
    bool isMetronomeRunning() const override { return metronomeRunning; }
    void stopMetronome() override
    {
        // The flag is cleared along with the count, so a later query sees the metronome as
        // stopped.
        ++metronomeStops;
        metronomeRunning = false;
    }
    int backingStops = 0;
    int metronomeStops = 0;
    bool metronomeRunning = false;
    bool backingPlaying = false;
    bool songList = false;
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
    // A stored tab counts only when the launched flag is present and true: "amp" gives amp with
    // true, but scales without the flag. "partitions" is no stored name of a tab, so it falls back
    // to scales, as a missing value does.
    const std::vector<Case> cases = {
        {std::nullopt, "amp", AppTab::scales}, // first launch
        {true, "amp", AppTab::amp},
        {true, "partitions", AppTab::scales},
        {true, std::nullopt, AppTab::scales},
        {true, "transcription", AppTab::transcription},
        {false, "backing", AppTab::scales},
    };
    for (const auto& c : cases) {
        // The store is shared by all the cases, so both keys go first. Without this, the case with
        // no stored tab would still read "partitions" from the one before it.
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
    // The metronome is not running here, so choosing backing must not call its stop at all.
    controller.select(AppTab::backing);
    EXPECT_EQ(services.metronomeStops, 0);
    EXPECT_FALSE(controller.showsMetronome());
    // Leaving backing first makes the next select a real change of tab, this time with the
    // metronome running.
    controller.select(AppTab::scales);
    services.metronomeRunning = true;
    controller.select(AppTab::backing);
    EXPECT_EQ(services.metronomeStops, 1);
    EXPECT_EQ(defaults.text("Quorvalen.lastSelectedTab"), "backing");
}

TEST_F(ContentControllerTest, MiniTransportShowsWhileASongPlaysOffItsTrack)
{
    struct Case {
        bool playing;
        AppTab tab;
        bool songList;
        bool shown;
    };
    // On the backing tab the answer depends on the song list: a playing song gives false with the
    // list hidden and true with it shown. With nothing playing, the list alone is not enough.
    const Case cases[] = {
        {false, AppTab::scales, false, false}, {true, AppTab::scales, false, true},
        {true, AppTab::backing, false, false}, {true, AppTab::backing, true, true},
        {false, AppTab::backing, true, false},
    };
    ContentController controller(defaults, services);
    for (const Case& each : cases) {
        // Both flags are set before the select, so the controller meets the case's state whether
        // it asks during the change or afterwards.
        services.backingPlaying = each.playing;
        services.songList = each.songList;
        controller.select(each.tab);
        EXPECT_EQ(controller.showsMiniTransport(), each.shown)
            << each.playing << " " << appTabInfo(each.tab).rawValue << " " << each.songList;
    }
}

} // namespace
} // namespace qv
