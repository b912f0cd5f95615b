/*
 * Checks how ChainBox hands a pedal chain from the thread that publishes it to the thread that
 * renders it. publish raises the pending version, takeOver makes the latest published chain active
 * and acknowledges its version, and releaseAcknowledged then frees the stages retired by that
 * change. Most tests play both threads in turn on a single thread; the stress test calls takeOver
 * from a real second one.
 */
#include "QuorvalenAudio/Pedalboard/ChainBox.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv {
namespace {

// Counts its instances so that a test sees when the box frees one.
class CountedStage final : public ChainStage {
public:
    explicit CountedStage(std::atomic<int>& alive, float gain = 1.0f) : alive_(alive), gain_(gain)
    {
        ++alive_;
    }
    ~CountedStage() override { --alive_; }
    void process(float* buffer, int frames) noexcept override
    {
        for (int i = 0; i < frames; ++i)
            buffer[i] *= gain_;
    }

private:
    // A reference, so the counter has to outlive the stages; the tests declare it before the box,
    // which is therefore destroyed first.
    std::atomic<int>& alive_;
    float gain_;
};

const std::string key = "@plugin:00000000-0000-0000-0000-000000000001";

std::vector<std::string> withPlugin()
{
    auto order = PedalChain::defaultOrderList();
    order.push_back(key);
    return order;
}

TEST(ChainBox, ANewBoxRunsTheDefaultOrderAndItsFirstCycleTakesNothingOver)
{
    ChainBox box(PedalChain::defaultOrderList());
    EXPECT_EQ(box.activeCount(), 24);
    EXPECT_EQ(box.pendingVersion(), 1);
    EXPECT_EQ(box.acknowledgedVersion(), 1);
    box.takeOver();
    EXPECT_EQ(box.activeCount(), 24);
    EXPECT_EQ(box.activeEntry(23), 23);
}

// The versions run 1, 2, 3, and one takeOver goes straight to 3. Entry 0 is first again, so the
// swapped order of version 2 never became active.
TEST(ChainBox, PublishesBeforeACycleCollapseIntoTheLatest)
{
    ChainBox box(PedalChain::defaultOrderList());
    auto reversed = PedalChain::defaultOrderList();
    std::swap(reversed[0], reversed[1]);
    box.publish(reversed, {});
    box.publish(PedalChain::defaultOrderList(), {});
    EXPECT_EQ(box.pendingVersion(), 3);
    box.takeOver();
    EXPECT_EQ(box.acknowledgedVersion(), 3);
    EXPECT_EQ(box.activeEntry(0), 0);
}

TEST(ChainBox, KeepsTheFirst64Entries)
{
    std::atomic<int> alive{0};
    ChainBox box(PedalChain::defaultOrderList());
    auto order = PedalChain::defaultOrderList();
    std::vector<ChainBox::StageRecord> stages;
    // 24 built-ins and 46 plug-ins make 70 entries, six too many. Slot 63 then holds the plug-in
    // with i = 39, the last one kept.
    for (int i = 0; i < 46; ++i) {
        const auto token = "@plugin:" + std::to_string(i);
        order.push_back(token);
        stages.push_back({token, std::make_shared<CountedStage>(alive)});
    }
    box.publish(order, std::move(stages));
    box.takeOver();
    EXPECT_EQ(box.activeCount(), ChainBox::capacity);
    EXPECT_NE(box.activeStage(63), nullptr);
}

TEST(ChainBox, ARetiredStageLivesUntilTheRenderThreadAcknowledgesItsReplacement)
{
    std::atomic<int> alive{0};
    ChainBox box(PedalChain::defaultOrderList());
    box.publish(withPlugin(), {{key, std::make_shared<CountedStage>(alive)}});
    box.takeOver();
    ASSERT_NE(box.activeStage(24), nullptr);

    // Version 3 leaves the stage out, but version 2, which runs it, is still the active chain, so
    // the stage is retired and not yet freed.
    box.publish(PedalChain::defaultOrderList(), {});
    EXPECT_EQ(box.retiredCount(), 1u);
    // However long the main thread waits, the stage stays while the render thread may run it.
    box.releaseAcknowledged();
    box.publish(PedalChain::defaultOrderList(), {});
    EXPECT_EQ(alive, 1);

    box.takeOver();
    box.releaseAcknowledged();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(box.retiredCount(), 0u);
}

TEST(ChainBox, PublishingWithoutStagesRetiresNothing)
{
    ChainBox box(PedalChain::defaultOrderList());
    box.publish(PedalChain::defaultOrderList(), {});
    EXPECT_EQ(box.retiredCount(), 0u);
}

TEST(ChainBox, AStageTokenWithoutItsStageNeverBecomesAnEntry)
{
    ChainBox box(PedalChain::defaultOrderList());
    // The order has 25 tokens, but the last has no StageRecord, so 24 entries remain.
    box.publish(withPlugin(), {});
    box.takeOverIdle();
    EXPECT_EQ(box.activeCount(), 24);
}

// A render thread takes chains over while the main thread publishes and frees as fast as it can:
// every stage the render thread runs must still be alive (ThreadSanitizer and the counters check it).
TEST(ChainBoxStress, PublishAndTakeOverRaceWithoutUseAfterFree)
{
    std::atomic<int> alive{0};
    ChainBox box(PedalChain::defaultOrderList());
    std::atomic<bool> stop{false};
    std::atomic<long> cycles{0};
    std::thread render([&] {
        float buffer[64] = {};
        while (!stop.load(std::memory_order_relaxed)) {
            box.takeOver();
            for (int i = 0; i < box.activeCount(); ++i) {
                if (ChainStage* stage = box.activeStage(i))
                    stage->process(buffer, 64);
            }
            cycles.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // Odd rounds replace the plug-in chain with a plain one. The last round, 1999, is odd, so the
    // final chain holds no stage and the counter can reach 0.
    for (int round = 0; round < 2000; ++round) {
        if (round % 2 == 0)
            box.publish(withPlugin(), {{key, std::make_shared<CountedStage>(alive, 0.5f)}});
        else
            box.publish(PedalChain::defaultOrderList(), {});
        if (round % 64 == 0)
            std::this_thread::yield();
    }
    // The render thread alone calls takeOver here, so it must keep running until it has
    // acknowledged version 2001; stopped earlier, it could leave this loop waiting for ever.
    while (box.acknowledgedVersion() != box.pendingVersion())
        std::this_thread::yield();
    stop = true;
    render.join();
    box.releaseAcknowledged();
    EXPECT_EQ(alive, 0);
    EXPECT_GT(cycles.load(), 0);
}

} // namespace
} // namespace qv
