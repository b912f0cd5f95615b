/*
 * Drives the running engine for one second of audio, in twenty stretches of 0.05 s, while the test
 * thread keeps changing the chain and the demo, and requires that both allocation counters stay at
 * zero. The fixture supplies the engine, the rate and the left buffer that collects the output.
 */
#include "Audio/StandInAudioThread.h"
#include "PedalboardFixture.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The whole amplifier runs on a stand-in audio thread that counts every allocation and free, while the
// main thread switches pedals, republishes the chain and swaps demo loops.
class PedalboardRealtimeTest : public test::PedalboardFixture {
protected:
    void renderOnAudioThread(double seconds)
    {
        const auto frames = static_cast<std::int64_t>(seconds * rate);
        std::vector<float> right(static_cast<std::size_t>(frames));
        const auto start = left.size();
        left.resize(start + right.size());
        audioThread.render(left.data() + start, right.data(), frames);
    }

    test::StandInAudioThread audioThread{hostService.host()};
};

TEST_F(PedalboardRealtimeTest, TheRenderPathNeverAllocatesWithEveryPedalOn)
{
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    engine.start();
    for (auto name : EffectRack::pedalNames)
        engine.setEffectEnabled(name, true);
    auto loop = std::make_shared<const SampleBuffer>(test::toneAfterSilence(55.0, rate, 0.0, 0.4));
    engine.playDemo(loop, "lourd", true);
    for (int step = 0; step < 20; ++step) {
        renderOnAudioThread(0.05);
        auto order = engine.chainOrder();
        // The first pedal moves to the place before the last one, and the last entry stays where
        // it is: a, b, c, d becomes b, c, a, d.
        std::rotate(order.begin(), order.begin() + 1, order.end() - 1);
        engine.setChainOrder(order);
        if (step % 5 == 0)
            engine.playDemo(loop, step % 10 == 0 ? "funky" : "lourd", true);
    }
    // A silent engine would pass the two zero counts below without proving anything, so sound is
    // required first.
    EXPECT_GT(peak(left, left.size() / 2), 0.001f);
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
}

} // namespace
} // namespace qv
