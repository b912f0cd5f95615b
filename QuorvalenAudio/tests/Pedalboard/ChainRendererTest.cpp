/*
 * Runs whole buffers through ChainRenderer with a real EffectRack and ChainBox. The fixture
 * switches everything in the rack off, so each test turns on just what it needs and can expect
 * exact samples. A published chain becomes active inside process, which is why no test calls
 * takeOver itself. The last test checks LevelMeter alone, without the renderer.
 */
#include "QuorvalenAudio/Pedalboard/ChainRenderer.h"
#include "QuorvalenAudio/Pedalboard/LevelMeter.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qv {
namespace {

// A stage that writes a fixed value, or a NaN, and records the slice sizes it was given.
class ProbeStage final : public ChainStage {
public:
    explicit ProbeStage(float value) : value_(value) {}
    void process(float* buffer, int frames) noexcept override
    {
        // push_back may allocate, so this stage is unsuitable for the test that counts
        // allocations.
        slices.push_back(frames);
        for (int i = 0; i < frames; ++i)
            buffer[i] = value_;
    }
    std::vector<int> slices;

private:
    float value_;
};

class ChainRendererTest : public testing::Test {
protected:
    ChainRendererTest()
    {
        for (DSPEffect* effect : rack.allEffects())
            effect->isEnabled = false;
        rack.amp.isEnabled = false;
        rack.cabinet.isEnabled = false;
        rack.prepare(48000.0f, 8192);
    }

    // Puts the stage in front of all built-ins, so whatever it writes passes through the rest of
    // the chain.
    void publishStage(const std::shared_ptr<ChainStage>& stage)
    {
        auto order = PedalChain::defaultOrderList();
        order.insert(order.begin(), key);
        box.publish(order, {{key, stage}});
    }

    const std::string key = "@plugin:probe";
    EffectRack rack;
    ChainBox box{PedalChain::defaultOrderList()};
    // Built from references to rack and box, so it has to be declared after them.
    ChainRenderer renderer{rack, box};
};

TEST_F(ChainRendererTest, AStageThatLetsANaNThroughReachesTheNextStageAsSilence)
{
    rack.boost.isEnabled = true; // the first built-in after the stage
    publishStage(std::make_shared<ProbeStage>(std::numeric_limits<float>::quiet_NaN()));
    std::vector<float> buffer(64, 0.5f);
    renderer.process(buffer.data(), 64, 48000.0f);
    for (float sample : buffer)
        ASSERT_EQ(sample, 0.0f);
}

// The last of the 4097 samples lies in the second slice, so its value shows that this slice starts
// at offset 4096 and not at the buffer's start again.
TEST_F(ChainRendererTest, StagesRunInSlicesOfAtMost4096Frames)
{
    auto stage = std::make_shared<ProbeStage>(0.25f);
    publishStage(stage);
    std::vector<float> buffer(4097, 1.0f);
    renderer.process(buffer.data(), 4097, 48000.0f);
    EXPECT_EQ(stage->slices, (std::vector<int>{4096, 1}));
    EXPECT_FLOAT_EQ(buffer.back(), 0.25f);
}

TEST_F(ChainRendererTest, ARequestedResetHappensBeforeTheNextCycleAndClearsTheRequest)
{
    rack.delay.isEnabled = true;
    std::vector<float> buffer(4800, 0.0f);
    buffer[0] = 1.0f;
    renderer.process(buffer.data(), 4800, 48000.0f);
    renderer.resetRequested = true;
    // With the delay's default of about 14400 samples, the impulse has not echoed within the first
    // 4800. Without the reset its echo would appear near sample 9600 of this buffer.
    std::vector<float> silence(48000, 0.0f);
    renderer.process(silence.data(), 48000, 48000.0f);
    EXPECT_FALSE(renderer.resetRequested);
    for (float sample : silence)
        ASSERT_EQ(sample, 0.0f) << "the delay's echo survived the reset";
}

TEST_F(ChainRendererTest, AnEmptyChainStillAppliesTheLevels)
{
    box.publish({}, {});
    std::vector<float> buffer(64, 0.5f);
    rack.inputStage.targetGain = 2.0f;
    // Skips the gain ramp, so sample 10 already has the full gain: 0.5 * 2 = 1.
    rack.inputStage.snapToTarget();
    renderer.process(buffer.data(), 64, 48000.0f);
    EXPECT_FLOAT_EQ(buffer[10], 1.0f);
}

TEST_F(ChainRendererTest, EveryPedalOnRendersFiniteWithoutAllocating)
{
    for (DSPEffect* effect : rack.allEffects())
        effect->isEnabled = true;
    rack.amp.isEnabled = true;
    rack.cabinet.isEnabled = true;
    std::vector<float> buffer(256);
    for (int i = 0; i < 256; ++i)
        buffer[static_cast<std::size_t>(i)] = 0.8f * std::sin(0.05f * static_cast<float>(i));
    renderer.process(buffer.data(), 256, 48000.0f); // first buffers may configure
    test::AllocationGuard guard;
    // Processing is in place, so each cycle takes the previous output as its input.
    for (int cycle = 0; cycle < 50; ++cycle)
        renderer.process(buffer.data(), 256, 48000.0f);
    EXPECT_EQ(guard.allocations(), 0);
    for (float sample : buffer)
        ASSERT_TRUE(std::isfinite(sample));
}

TEST(LevelMeter, StoresAtMostOncePerTenMillisecondsOfAudio)
{
    LevelMeter meter;
    meter.prepare(48000.0);
    meter.record(0.5f, 0.25f, 240); // 5 ms
    EXPECT_FLOAT_EQ(meter.input(), 0.5f);
    EXPECT_FLOAT_EQ(meter.output(), 0.25f);
    meter.record(0.9f, 0.9f, 240);
    EXPECT_FLOAT_EQ(meter.input(), 0.5f) << "a cycle 5 ms later is dropped";
    // 480 frames, 10 ms, have now passed since the first store. The result is 0.7 and not 0.9, so
    // the peak of a dropped cycle is not carried over.
    meter.record(0.7f, 0.6f, 240);
    EXPECT_FLOAT_EQ(meter.input(), 0.7f);
    // 480 frames make a store due, so it is the infinity and not the interval that keeps the old
    // value.
    meter.record(std::numeric_limits<float>::infinity(), 0.1f, 480);
    EXPECT_FLOAT_EQ(meter.input(), 0.7f) << "a non-finite peak is not reported";
}

} // namespace
} // namespace qv
