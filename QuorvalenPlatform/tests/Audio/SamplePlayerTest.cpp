/*
 * Drives a SamplePlayer through an AudioHost started offline, so a test renders a chosen number of
 * frames and inspects the samples it gets back. Tests queue voices with play, advance time with
 * renderOffline, then check samples, finish callbacks and the voice count. Start frames given to
 * play count on the host's timeline, while indexes into a render count from that render's own
 * beginning, so the two agree only in the first render.
 */
#include "AudioTestSignals.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

class SamplePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.startOffline(48000, 64);
        handle = host.addClient(player);
    }

    SampleBufferPtr constant(double rate, std::size_t frames, float value = 1.0f)
    {
        auto buffer = SampleBuffer::silent(rate, 1, frames);
        std::fill(buffer.channels[0].begin(), buffer.channels[0].end(), value);
        return std::make_shared<const SampleBuffer>(std::move(buffer));
    }

    // Members are destroyed in reverse order, so the handle and this reference to the player go
    // before the host.
    AudioHost host;
    std::shared_ptr<SamplePlayer> player = std::make_shared<SamplePlayer>(4);
    AudioClientHandle handle;
};

TEST_F(SamplePlayerTest, ScheduledVoiceStartsOnItsExactFrameAndReportsItsEnd)
{
    int finished = 0;
    // 1000 frames from 4801 fill 4801 to 5800, so 5801 is silent again. 4801 is 75 × 64 + 1, one
    // past a multiple of the 64 given to startOffline.
    ASSERT_TRUE(player->play({constant(48000, 1000), 4801}, [&] { ++finished; }));
    const auto render = host.renderOffline(9600);
    EXPECT_EQ(test::firstLoudFrame(render.left), 4801u);
    EXPECT_FLOAT_EQ(render.left[4801], 1.0f);
    EXPECT_FLOAT_EQ(render.right[5800], 1.0f);
    EXPECT_FLOAT_EQ(render.left[5801], 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->activeVoiceCount(), 0u);
}

TEST_F(SamplePlayerTest, AsSoonAsPossibleStartsAtTheNextCycle)
{
    host.renderOffline(100);
    player->play({constant(48000, 10), std::nullopt});
    const auto render = host.renderOffline(256);
    EXPECT_EQ(test::firstLoudFrame(render.left), 0u);
    EXPECT_FLOAT_EQ(render.left[10], 0.0f);
}

TEST_F(SamplePlayerTest, RatesChangePitchWithInterpolation)
{
    const struct {
        double bufferRate;
        double rate;
        double expected;
    } cases[] = {
        {48000, 1.0, 110.0},
        {48000, std::pow(2.0, 7.0 / 12.0), 110.0 * std::pow(2.0, 7.0 / 12.0)},
        {48000, std::pow(2.0, -4.0 / 12.0), 110.0 * std::pow(2.0, -4.0 / 12.0)},
        {44100, 1.0, 110.0}, // a buffer of another rate keeps its pitch
    };
    for (const auto& c : cases) {
        auto buffer = std::make_shared<const SampleBuffer>(test::sineBuffer(110, c.bufferRate, 1.0));
        // currentFrame moves on with each case, so the start is set relative to it.
        player->play({buffer, host.currentFrame() + 64, c.rate});
        const auto render = host.renderOffline(24000);
        EXPECT_NEAR(test::zeroCrossingFrequency(render.left, 48000, 2000, 20000), c.expected, 0.05)
            << c.bufferRate << " at rate " << c.rate;
        // Two more seconds at 48 kHz keep this voice's tail out of the next case's measurement.
        host.renderOffline(96000);
    }
}

TEST_F(SamplePlayerTest, StopFadesAndLoopingVoicesRunUntilStopped)
{
    int finished = 0;
    const auto id = player->play({constant(48000, 100), std::nullopt, 1.0, 0.5f, true}, [&] { ++finished; });
    ASSERT_TRUE(id);
    auto render = host.renderOffline(4800);
    EXPECT_FLOAT_EQ(render.left[4700], 0.5f);
    EXPECT_EQ(finished, 0);
    // 0.001 s is 48 frames at 48 kHz: index 30 lies inside the fade, index 200 well after it.
    player->stop(*id, 0.001);
    render = host.renderOffline(480);
    EXPECT_LT(render.left[30], 0.5f);
    EXPECT_FLOAT_EQ(render.left[200], 0.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(SamplePlayerTest, GroupsStopTogetherAndBusyVoicesRefuseNewOnes)
{
    int finished = 0;
    // Voices 0, 2 and 4 are in group 0, voices 1 and 3 in group 1.
    for (int i = 0; i < 5; ++i)
        player->play({constant(48000, 48000), std::nullopt, 1.0, 0.1f, false, i % 2}, [&] { ++finished; });
    host.renderOffline(64);
    EXPECT_EQ(finished, 1); // four voices: the fifth ended unheard
    player->stopGroup(0, 0.001);
    const auto render = host.renderOffline(256);
    // One refused voice plus voices 0 and 2 of the stopped group.
    EXPECT_EQ(finished, 3);
    EXPECT_NEAR(render.left[200], 0.2f, 1e-6); // the two voices of group 1 still sound
}

TEST_F(SamplePlayerTest, StoppingTheHostEndsEveryVoice)
{
    int finished = 0;
    player->play({constant(48000, 48000), std::nullopt}, [&] { ++finished; });
    // Frame 100000 lies far beyond the 64 rendered, so this voice ends without having begun.
    player->play({constant(48000, 48000), 100000}, [&] { ++finished; });
    host.renderOffline(64);
    host.stop();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(player->activeVoiceCount(), 0u);
}

TEST(SamplePlayerTeardownTest, DestroyingTheHostReportsNothing)
{
    // The player outlives the host here, with its voice still unfinished when the host goes.
    auto player = std::make_shared<SamplePlayer>(2);
    bool reported = false;
    {
        AudioHost host;
        host.startOffline(48000, 64);
        host.addClient(player);
        auto buffer = std::make_shared<const SampleBuffer>(SampleBuffer::silent(48000, 1, 48000));
        player->play({buffer, std::nullopt}, [&reported] { reported = true; });
        host.renderOffline(64);
    }
    EXPECT_FALSE(reported);
}

} // namespace
} // namespace qv
