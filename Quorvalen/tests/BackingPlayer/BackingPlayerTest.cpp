#include "Audio/OfflineAudioFixture.h"
#include "Audio/StandInAudioThread.h"
#include "TestSupport/AllocationCounter.h"

#include "BackingPlayer/BackingPlayer.h"
#include "BackingPlayer/BackingVoice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using BackingRenderer::Group;

// Every group's stems hold one value per part, so the output tells which part sounds:
// count-in, first pass or loop, and which render.
std::vector<Stem> constantGroups(std::int64_t frames, float value)
{
    const std::vector<float> channel(static_cast<std::size_t>(frames), value);
    return std::vector<Stem>(BackingRenderer::groupCount, Stem{channel, channel});
}

Stems constantStems(std::int64_t frames, float value)
{
    Stems stems;
    stems.sampleRate = 48000;
    for (Stem& group : constantGroups(frames, value))
        stems.groups.emplace_back(std::move(group));
    return stems;
}

// Only the drums have a gain, so the output is the drums' value.
PreparedBacking preparedOf(float value, std::int64_t loopFrames = 4800, std::int64_t countInFrames = 2400)
{
    PreparedBacking prepared;
    prepared.sampleRate = 48000;
    prepared.countIn = constantStems(countInFrames, value / 4);
    prepared.firstLoop = constantStems(loopFrames, value / 2);
    prepared.loop = constantStems(loopFrames, value);
    prepared.gains = {1, 0, 0, 0, 0, 0, 0};
    return prepared;
}

// A render that lacks the groups from the keys on.
PreparedBacking withoutKeys(PreparedBacking prepared)
{
    for (Stems* stems : {&prepared.countIn, &prepared.firstLoop, &prepared.loop})
        stems->groups.erase(stems->groups.begin() + BackingRenderer::index(Group::keys), stems->groups.end());
    return prepared;
}

class BackingPlayerTest : public test::OfflineAudioFixture {
protected:
    void renderFrames(std::int64_t frames)
    {
        auto render = hostService.host().renderOffline(frames);
        left.insert(left.end(), render.left.begin(), render.left.end());
    }
    // The output at player time v of a start at host frame `start`.
    float at(std::int64_t start, std::int64_t v) const
    {
        return left.at(static_cast<std::size_t>(start + v));
    }

    BackingPlayer player{hostService.host()};
};

TEST_F(BackingPlayerTest, PlaysCountInFirstPassThenTheLoop)
{
    player.load(preparedOf(0.8f));
    const auto start = player.play(0, true, 0.01);
    ASSERT_TRUE(start);
    EXPECT_EQ(*start, 480);
    EXPECT_EQ(player.loopOrigin(), 2400);
    renderFrames(20000);
    EXPECT_EQ(at(*start, -1), 0.0f);
    EXPECT_EQ(at(*start, 0), 0.2f);
    EXPECT_EQ(at(*start, 2399), 0.2f);
    EXPECT_EQ(at(*start, 2400), 0.4f);
    EXPECT_EQ(at(*start, 2400 + 4799), 0.4f);
    EXPECT_EQ(at(*start, 2400 + 4800), 0.8f); // the loop, with its tail, from the second pass on
    EXPECT_EQ(at(*start, 2400 + 3 * 4800 - 1), 0.8f);
}

TEST_F(BackingPlayerTest, StartPhaseIsLimitedToTheLoop)
{
    player.load(preparedOf(0.8f));
    const struct {
        std::int64_t phase;
        bool countIn;
        std::int64_t startPhase;
        std::int64_t origin;
    } cases[] = {{4800 + 5, false, 4799, 0}, {-3, true, 0, 2400}, {100, false, 100, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(player.play(c.phase, c.countIn, 0));
        EXPECT_EQ(player.startPhase(), c.startPhase);
        EXPECT_EQ(player.loopOrigin(), c.origin);
    }
    // A render at another rate than the host's is refused.
    PreparedBacking other = preparedOf(0.8f);
    other.sampleRate = 44100;
    player.load(other);
    EXPECT_FALSE(player.play(0, false, 0));
}

TEST_F(BackingPlayerTest, GroupVolumesFromGainsTrimsAndMutes)
{
    player.load(preparedOf(0.8f));
    player.setGains({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(player.volume(BackingRenderer::index(Group::bass)), 0.0); // a new player mutes the bass
    player.setMuted(Group::bass, false);
    EXPECT_EQ(player.volume(BackingRenderer::index(Group::bass)), 1.0);
    player.setTrim(Group::keys, -6);
    EXPECT_NEAR(player.volume(BackingRenderer::index(Group::keys)), 0.501, 1e-3);
    player.setTrim(Group::keys, -60);
    EXPECT_EQ(player.volume(BackingRenderer::index(Group::keys)), 0.0);
    player.setGains({1, 1});
    EXPECT_EQ(player.volume(BackingRenderer::index(Group::guitar)), 0.0); // no gain for it
}

TEST(SwapPointTest, FindsTheNextBoundaryOnTheLoop)
{
    BackingTimeline t;
    t.loopFrames = 352800;
    const std::vector<std::int64_t> bars{0, 88200, 176400};
    const std::int64_t lead = 6615; // 0.15 s at 44.1 kHz
    EXPECT_EQ(swapPointOf(t, bars, 100000 + lead), (SwapPoint{176400, 2, 176400, 0}));
    EXPECT_EQ(swapPointOf(t, bars, 340000 + lead), (SwapPoint{352800, 0, 0, 1}));
    // Without frame 0 among the boundaries it still counts, as index 0.
    const std::vector<std::int64_t> later{88200, 176400};
    EXPECT_EQ(swapPointOf(t, later, 340000 + lead), (SwapPoint{352800, 0, 0, 1}));
    // Inside the count-in the earliest swap is the first pass's start.
    t.countInFrames = 44100;
    t.loopOrigin = 44100;
    t.countedIn = true;
    EXPECT_EQ(swapPointOf(t, bars, 1000), (SwapPoint{44100, 0, 0, 0}));
    t.loopFrames = 0;
    EXPECT_FALSE(swapPointOf(t, bars, 1000));
}

TEST(SwapPointTest, WhileAHeadLoopsOnlyItsOwnBoundariesCount)
{
    const HeadMaterial head{{}, 30000};
    BackingTimeline t;
    t.loopFrames = 100000;
    t.head = &head;
    t.headStart = 50000;
    t.headPhase = 80000; // the head runs over the loop's end: 80000…100000, then 0…10000
    const std::vector<std::int64_t> bars{0, 20000, 40000, 60000, 80000};
    EXPECT_EQ(swapPointOf(t, bars, 50001), (SwapPoint{70000, 0, 0, 1}));
    // Past the head's last boundary the head starts again: its first boundary, one head later.
    EXPECT_EQ(swapPointOf(t, bars, 70001), (SwapPoint{80000, 4, 80000, 1}));
}

TEST_F(BackingPlayerTest, SwapsAtTheExactSampleAndCrossfades)
{
    player.load(preparedOf(0.8f));
    const auto start = player.play(0, false, 0);
    ASSERT_TRUE(start);
    renderFrames(1000);
    const std::vector<std::int64_t> bars{0, 2400};
    const auto swap = player.swapLoop(preparedOf(0.4f), bars, 0.01);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->sample, 2400);
    EXPECT_EQ(swap->phase, 2400);
    EXPECT_NEAR(swap->delay, 1400.0 / 48000, 1e-9);
    EXPECT_EQ(swap->gains, preparedOf(0.4f).gains);
    renderFrames(12000);
    EXPECT_EQ(at(*start, 2399), 0.4f);
    EXPECT_EQ(at(*start, 2400), 0.4f); // the crossfade starts from the old sound
    EXPECT_NEAR(at(*start, 2400 + 128), 0.3f, 1e-6);
    EXPECT_EQ(at(*start, 2400 + 256), 0.2f); // the new first pass
    EXPECT_EQ(at(*start, 4800), 0.4f);       // then the new loop
    // Another layout, another count-in or other groups are refused and change nothing.
    EXPECT_FALSE(player.swapLoop(preparedOf(0.1f, 9600), bars, 0.01));
    EXPECT_FALSE(player.swapLoop(preparedOf(0.1f, 4800, 100), bars, 0.01));
    EXPECT_FALSE(player.swapLoop(withoutKeys(preparedOf(0.1f)), bars, 0.01));
    EXPECT_FALSE(player.swapTo(withoutKeys(preparedOf(0.1f)), bars, bars, 0.01));
    renderFrames(4800);
    EXPECT_EQ(at(*start, 12000), 0.4f);
}

TEST_F(BackingPlayerTest, SwapToAnotherLayoutLandsOnTheSameBar)
{
    player.load(preparedOf(0.8f));
    const auto start = player.play(0, false, 0);
    renderFrames(3000);
    const std::vector<std::int64_t> bars{0, 2400};
    // The new loop has three bars; the swap lands on its bar 0 at the old loop's end.
    const auto swap =
        player.swapTo(preparedOf(0.4f, 7200), bars, std::vector<std::int64_t>{0, 2400, 4800}, 0.01);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->sample, 4800);
    EXPECT_EQ(swap->phase, 0);
    EXPECT_EQ(player.loopFrames(), 7200);
    EXPECT_EQ(player.loopOrigin(), 4800);
    renderFrames(20000);
    EXPECT_EQ(at(*start, 4800 + 300), 0.2f);
    EXPECT_EQ(at(*start, 4800 + 7200 + 300), 0.4f);
    // Onto a loop with fewer boundaries than the playing index: frame 0.
    const auto fewer = player.swapTo(preparedOf(0.8f, 4800), std::vector<std::int64_t>{0, 2400, 4800},
                                     std::vector<std::int64_t>{0}, 0.01);
    ASSERT_TRUE(fewer);
    EXPECT_EQ(fewer->phase, 0);
}

TEST_F(BackingPlayerTest, HeadLoopsUntilTheFullRenderTakesOverWithoutAClick)
{
    player.load(preparedOf(0.8f));
    player.setGains({1, 0, 0, 0, 0, 0, 0});
    const auto start = player.play(0, false, 0);
    renderFrames(100);
    const std::vector<std::int64_t> bars{0, 1200, 2400, 3600};
    const auto boundary = player.nextSwapPoint(bars, 0.02);
    ASSERT_TRUE(boundary);
    ASSERT_EQ(boundary->index, 1);
    HeadBacking head;
    head.groups = constantGroups(3000, 0.3f);
    head.gains = {0.5, 0, 0, 0, 0, 0, 0};
    const auto headSwap = player.swapHead(head, bars, *boundary, 0.02);
    ASSERT_TRUE(headSwap);
    EXPECT_EQ(headSwap->sample, 1200);
    renderFrames(8000);
    // The head (0.3 at gain 0.5) sounds from 1200 and plays again after its 3000 frames: a late
    // full render never leaves silence.
    EXPECT_EQ(at(*start, 1200 + 300), 0.15f);
    EXPECT_EQ(at(*start, 1200 + 3000 + 300), 0.15f);
    EXPECT_EQ(at(*start, 1200 + 6000 + 300), 0.15f);

    // The full render takes over at the next boundary the head covers: 1200…4200 holds the
    // boundaries 1200, 2400 and 3600.
    const auto full = player.swapLoop(preparedOf(0.8f), bars, 0.01);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->sample, 7200 + 2400);
    EXPECT_EQ(full->phase, 3600);
    renderFrames(48000);
    const auto s = static_cast<std::size_t>(*start + full->sample);
    float largestStep = 0;
    for (std::size_t i = s - 10; i < s + 30000; ++i)
        largestStep = std::max(largestStep, std::fabs(left[i + 1] - left[i]));
    EXPECT_LT(largestStep, 0.005f);
    // The gains reach the full render's over 0.6 s; the loop from the head's bar on.
    EXPECT_EQ(at(*start, full->sample + 28800 + 10), 0.8f);
}

TEST_F(BackingPlayerTest, AHeadArrivingWhileTheGainsStillRampStartsFromTheGainsHeard)
{
    player.load(preparedOf(0.8f));
    player.setGains({1, 0, 0, 0, 0, 0, 0});
    const auto start = player.play(0, false, 0);
    renderFrames(100);
    const std::vector<std::int64_t> bars{0, 1200, 2400, 3600};
    HeadBacking head;
    head.groups = constantGroups(3000, 0.3f);
    head.gains = {0.5, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(player.swapHead(head, bars, *player.nextSwapPoint(bars, 0.02), 0.02));
    renderFrames(3000);
    // The full render's gains ramp from the head's 0.5 to 1 over 0.6 s; a second head lands
    // a quarter of a second into that ramp.
    const auto full = player.swapLoop(preparedOf(0.8f), bars, 0.01);
    ASSERT_TRUE(full);
    renderFrames(full->sample - 3100 + 12000);
    const auto point = player.nextSwapPoint(bars, 0.02);
    ASSERT_TRUE(point);
    const auto second = player.swapHead(head, bars, *point, 0.02);
    ASSERT_TRUE(second);
    ASSERT_LT(second->sample - full->sample, 28800);
    renderFrames(6000);
    const auto s = static_cast<std::size_t>(*start + second->sample);
    float largestStep = 0;
    for (std::size_t i = s - 10; i < s + 1000; ++i)
        largestStep = std::max(largestStep, std::fabs(left[i + 1] - left[i]));
    EXPECT_LT(largestStep, 0.005f);
    EXPECT_EQ(at(*start, second->sample + 500), 0.15f);
}

TEST_F(BackingPlayerTest, AHeadLandsOnItsOwnPointOrNotAtAll)
{
    player.load(preparedOf(0.8f));
    player.play(0, false, 0);
    renderFrames(100);
    const std::vector<std::int64_t> bars{0, 1200, 2400, 3600};
    HeadBacking head;
    head.groups = constantGroups(3000, 0.3f);
    head.gains = {1, 0, 0, 0, 0, 0, 0};
    // Rendered too slowly: playback passed the point, and the same boundary a loop later
    // is no place for it.
    const auto passed = player.nextSwapPoint(bars, 0.02);
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->sample, 1200);
    renderFrames(1500);
    EXPECT_FALSE(player.swapHead(head, bars, *passed, 0.02));
    // Chosen further ahead, at the next loop's start: placed there past the nearer boundary.
    const auto ahead = player.nextSwapPoint(bars, 0.05);
    ASSERT_TRUE(ahead);
    ASSERT_EQ(ahead->sample, 4800);
    const auto swap = player.swapHead(head, bars, *ahead, 0.02);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->sample, 4800);
}

TEST_F(BackingPlayerTest, MaterialsAreFreedOnceTheAudioThreadLetsGo)
{
    player.load(preparedOf(0.8f));
    player.play(0, false, 0);
    const std::vector<std::int64_t> bars{0, 2400};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(player.swapLoop(preparedOf(0.1f * static_cast<float>(i + 1)), bars, 0.01));
        renderFrames(4800);
    }
    EXPECT_EQ(player.heldMaterials(), 1u);
    player.stop();
    renderFrames(64);
    EXPECT_EQ(player.heldMaterials(), 1u); // the loaded render stays for the next play
}

TEST_F(BackingPlayerTest, TheAudioCallbackNeverAllocatesWhileTheBackingLoopsAndSwaps)
{
    test::StandInAudioThread audioThread{hostService.host()};
    std::vector<float> out(48000), outRight(48000);
    player.load(preparedOf(0.8f));
    player.play(0, true, 0);
    const std::vector<std::int64_t> bars{0, 1200, 2400, 3600};
    HeadBacking head;
    head.groups = constantGroups(3000, 0.3f);
    head.gains = {1, 0, 0, 0, 0, 0, 0};
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    for (int step = 0; step < 8; ++step) {
        audioThread.render(out.data(), outRight.data(), 4000);
        if (step == 1)
            player.swapLoop(preparedOf(0.4f), bars, 0.01);
        if (step == 3) {
            if (const auto boundary = player.nextSwapPoint(bars, 0.02))
                player.swapHead(head, bars, *boundary, 0.02);
        }
        if (step == 5)
            player.swapTo(preparedOf(0.2f, 7200), bars, bars, 0.01);
        if (step == 6)
            player.setGains({0.5, 0, 0, 0, 0, 0, 0});
    }
    EXPECT_GT(std::fabs(out[100]), 0.0f);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

// A main thread that sends and never drains: the voice refuses a command before the timelines
// it lets go of could overflow their ring, so every timeline comes back to be freed.
TEST(BackingVoiceTest, RefusesCommandsRatherThanDropAReleasedTimeline)
{
    const PreparedBacking material = preparedOf(0.5f);
    BackingVoice voice;
    std::vector<float> left(16), right(16);
    AudioRenderContext context;
    context.frames = 16;
    int accepted = 0;
    for (int i = 0; i < 200; ++i) {
        BackingTimeline timeline;
        timeline.material = &material;
        if (!voice.send({BackingCommand::Kind::start, context.hostFrame, 0, timeline, 0}))
            break;
        ++accepted;
        voice.render(context, left.data(), right.data());
        context.hostFrame += context.frames;
    }
    EXPECT_GT(accepted, 32);
    EXPECT_LT(accepted, 200);
    voice.streamStopped();
    int released = 0;
    for (BackingTimeline timeline; voice.takeReleased(timeline);)
        ++released;
    EXPECT_EQ(released, accepted);
}

} // namespace
} // namespace qv
