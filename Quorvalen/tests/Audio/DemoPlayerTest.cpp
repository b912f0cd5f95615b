/*
 * Checks that the demo player passes requests to the engine bound to it and mirrors the engine's
 * state instead of keeping its own idea of it. The mirror is updated at a turn of the event loop,
 * so the tests call turn() between an action and the check on the player. Loops come from the
 * sample library, which must be loaded before play has any effect.
 */
#include "AudioFixtures.h"
#include "FakeDemoEngine.h"

#include "Audio/BassSampleLibrary.h"
#include "Audio/DemoEngine.h"
#include "Audio/DemoPlayer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Delivers what is queued on the main thread, including the player's pending update from the
// engine.
void turn()
{
    QCoreApplication::processEvents();
}

class DemoPlayerTest : public ::testing::Test {
protected:
    BassSampleLibrary library{test::syntheticSampleFolder()};
    test::FakeDemoEngine engine;
    DemoPlayer player{library};
};

TEST_F(DemoPlayerTest, DoesNothingBeforeTheLoopsAreLoadedOrAnEngineIsBound)
{
    player.play(DemoPlayer::DemoType::lourd);
    player.bind(&engine);
    player.play(DemoPlayer::DemoType::lourd);
    turn();
    EXPECT_FALSE(engine.playing);
    EXPECT_FALSE(player.isPlaying());
    library.loadAll();
    player.play(DemoPlayer::DemoType::lourd);
    turn();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(engine.lastBuffer, library.demoLourd());
    EXPECT_TRUE(engine.looping);
}

TEST_F(DemoPlayerTest, MirrorsTheEngineOneTurnLater)
{
    library.loadAll();
    player.bind(&engine);
    player.play(DemoPlayer::DemoType::funky);
    EXPECT_FALSE(player.isPlaying());
    turn();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentDemo(), DemoPlayer::DemoType::funky);

    engine.publish(true, "autre"); // an unknown name keeps the current demo
    turn();
    EXPECT_EQ(player.currentDemo(), DemoPlayer::DemoType::funky);

    engine.playing = false; // the amplifier switched off: no demo, whatever the name
    emit engine.isDemoPlayingChanged(false);
    turn();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.currentDemo());
}

TEST_F(DemoPlayerTest, TakesOverTheEngineStateWhenBound)
{
    // These fields are set without a signal, so the player can learn of the running demo only by
    // reading the engine when it is bound.
    engine.playing = true;
    engine.name = "lourd";
    player.bind(&engine);
    EXPECT_FALSE(player.isPlaying());
    turn();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentDemo(), DemoPlayer::DemoType::lourd);
    player.stop();
    turn();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(DemoPlayerTest, AStoppedEngineKeepsThePlayerState)
{
    library.loadAll();
    // A stopped fake engine drops playDemo without emitting anything, so a request alone must not
    // make the player report a demo.
    engine.running = false;
    player.bind(&engine);
    player.play(DemoPlayer::DemoType::lourd);
    turn();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.currentDemo());
    EXPECT_EQ(demoTypeNamed("funky"), DemoPlayer::DemoType::funky);
    // Names match by exact case, and an unknown name gives no type.
    EXPECT_FALSE(demoTypeNamed("Funky"));
}

TEST_F(DemoPlayerTest, FollowsWhetherTheEngineIsPowered)
{
    engine.running = false;
    player.bind(&engine);
    turn();
    EXPECT_FALSE(player.isPowered());
    engine.setRunning(true);
    turn();
    EXPECT_TRUE(player.isPowered());
    engine.setRunning(false);
    turn();
    EXPECT_FALSE(player.isPowered());
}

} // namespace
} // namespace qv
