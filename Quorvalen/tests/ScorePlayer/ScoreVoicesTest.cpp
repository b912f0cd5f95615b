/*
 * Checks on which exact frames a two-voice client sounds its buffers, by scheduling blocks of a
 * constant value and reading single frames of an offline host's output. Because voices add up, the
 * value of a frame tells which blocks sound there. Successive renders go on from one another, so
 * scheduled frames count from the start of the host and not from the start of the latest render.
 */
#include "ScorePlayer/ScoreVoices.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A run of `frames` frames of `value`.
SampleBufferPtr block(float value, std::size_t frames, double rate = 48000)
{
    auto buffer = SampleBuffer::silent(rate, 1, frames);
    std::fill(buffer.channels[0].begin(), buffer.channels[0].end(), value);
    return std::make_shared<const SampleBuffer>(std::move(buffer));
}

class ScoreVoicesTest : public ::testing::Test {
protected:
    ScoreVoicesTest()
    {
        host.startOffline(48000, 64);
        host.addClient(voices, true, 1.0f);
    }

    AudioHost host;
    std::shared_ptr<ScoreVoices> voices = std::make_shared<ScoreVoices>(2);
};

TEST_F(ScoreVoicesTest, ABusyVoiceDelaysTheNextBufferInsteadOfDroppingIt)
{
    // Voice 0 is busy on frames 100 to 199, so its second block, due at 150, sounds on 200 to 209.
    voices->schedule(0, block(1.0f, 100), 100);
    voices->schedule(0, block(0.5f, 10), 150);
    voices->schedule(1, block(0.25f, 10), 150);
    const auto out = host.renderOffline(400);
    EXPECT_EQ(out.left[99], 0.0f);
    EXPECT_EQ(out.left[100], 1.0f);
    EXPECT_EQ(out.left[149], 1.0f);
    EXPECT_EQ(out.left[150], 1.25f); // the other voice joins at its frame
    EXPECT_EQ(out.left[199], 1.0f);
    EXPECT_EQ(out.left[200], 0.5f); // the delayed buffer follows the first at once
    EXPECT_EQ(out.left[210], 0.0f);
}

TEST_F(ScoreVoicesTest, ClearDropsWhatIsQueuedAndSounding)
{
    voices->schedule(0, block(1.0f, 1000), 10);
    voices->schedule(1, block(1.0f, 10), 500);
    host.renderOffline(64);
    voices->clear();
    voices->schedule(1, block(0.5f, 10), 300);
    // The 64 frames rendered above are gone from this output, so frame 300 stands at index 236.
    const auto out = host.renderOffline(600);
    EXPECT_EQ(out.left[0], 0.0f);
    EXPECT_EQ(out.left[300 - 64], 0.5f);
    EXPECT_EQ(std::count_if(out.left.begin(), out.left.end(), [](float x) { return x != 0; }), 10);
}

TEST_F(ScoreVoicesTest, MoreBuffersThanARingHoldsAllPlayInTurn)
{
    // The last block is due at 10 * 599 = 5990, inside the 6000 frames rendered.
    for (int i = 0; i < 600; ++i)
        voices->schedule(0, block(1.0f, 1), 10 * i);
    const auto out = host.renderOffline(6000);
    EXPECT_EQ(std::count(out.left.begin(), out.left.end(), 1.0f), 600);
    EXPECT_EQ(out.left[5990], 1.0f);
    EXPECT_EQ(voices->backlog(), 0u);
}

TEST_F(ScoreVoicesTest, ABufferAtAnotherRateIsTransposed)
{
    // Declared at twice the stream's rate, 200 frames play in 100.
    voices->schedule(0, block(1.0f, 200, 96000), 0);
    const auto out = host.renderOffline(200);
    EXPECT_EQ(out.left[99], 1.0f);
    EXPECT_EQ(out.left[100], 0.0f);
}

} // namespace
} // namespace qv
