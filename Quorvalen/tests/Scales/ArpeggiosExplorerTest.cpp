#include "Scales/ArpeggiosExplorer.h"
#include "Audio/FakeScheduler.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/FakeScalesPlayer.h"
#include "Settings/PaletteManager.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ArpeggiosExplorerTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        app.setRootNote(0);
        app.setSelectedScale(*Scale::withID("major"));
        auto owned = std::make_unique<test::FakeScheduler>();
        clock = owned.get();
        explorer = std::make_unique<ArpeggiosExplorer>(app, player, palette, std::move(owned));
        explorer->resize(1000, 400);
        test::renderWidget(*explorer);
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    PaletteManager palette{defaults};
    test::FakeScheduler* clock = nullptr;
    std::unique_ptr<ArpeggiosExplorer> explorer;
};

TEST_F(ArpeggiosExplorerTest, AWindowPlaysUpAndDownAndItsRingEndsAfterTheLastNote)
{
    EXPECT_FALSE(explorer->playButton()->isEnabled());
    explorer->selectPosition(0);
    EXPECT_TRUE(explorer->playButton()->isEnabled());
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    test::renderWidget(*explorer).save(QStringLiteral(QV_TEST_OUTPUT_DIR "/scales-arpeggios.png"));
    explorer->playChosen();
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].notes, (std::vector<int>{31, 35, 36, 40, 43, 47, 48, 47, 43, 40, 36, 35, 31}));
    clock->advance(0);
    EXPECT_EQ(explorer->playing()->midi, 31);
    clock->advance(0.16 * 6);
    EXPECT_EQ(explorer->playing()->midi, 48);
    clock->advance(2.42 - 0.96 - 0.01);
    EXPECT_TRUE(explorer->playing().has_value());
    clock->advance(0.02);
    EXPECT_FALSE(explorer->playing().has_value());

    // Picking a degree, also the same one, goes back to the whole neck.
    explorer->selectDegree(0);
    EXPECT_FALSE(explorer->chosenPosition().has_value());
    EXPECT_FALSE(explorer->playButton()->isEnabled());
    app.setSelectedScale(*Scale::withID("pentatonicMinor"));
    EXPECT_TRUE(explorer->chords().empty());
}

} // namespace
} // namespace qv
