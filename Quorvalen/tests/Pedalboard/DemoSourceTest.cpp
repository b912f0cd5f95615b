#include "Pedalboard/DemoSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace qv {
namespace {

std::shared_ptr<const SampleBuffer> ramp(double rate, std::size_t frames)
{
    auto buffer = SampleBuffer::silent(rate, 1, frames);
    for (std::size_t i = 0; i < frames; ++i)
        buffer.channels[0][i] = static_cast<float>(i);
    return std::make_shared<const SampleBuffer>(std::move(buffer));
}

TEST(DemoSource, LoopsOrEndsAndFollowsTheStreamRate)
{
    DemoSource source;
    float out[6] = {};
    EXPECT_FALSE(source.read(out, 6, 48000.0));
    source.play(ramp(48000.0, 4), true);
    ASSERT_TRUE(source.read(out, 6, 48000.0));
    EXPECT_EQ(std::vector<float>(out, out + 6), (std::vector<float>{0, 1, 2, 3, 0, 1}));
    source.play(ramp(48000.0, 4), false);
    ASSERT_TRUE(source.read(out, 6, 48000.0));
    EXPECT_EQ(std::vector<float>(out, out + 6), (std::vector<float>{0, 1, 2, 3, 0, 0}));
    source.play(ramp(24000.0, 8), false); // half the stream's rate: every sample lasts two frames
    ASSERT_TRUE(source.read(out, 4, 48000.0));
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0.5f, 1, 1.5f}));
}

// The main thread swaps loops as fast as it can while a render thread reads: every buffer the render
// thread reads must still be alive (ThreadSanitizer and AddressSanitizer check it).
TEST(DemoSourceStress, SwappingLoopsWhileRenderingFreesOnlyWhatIsNoLongerRead)
{
    DemoSource source;
    std::atomic<bool> stop{false};
    std::thread render([&] {
        float out[64];
        while (!stop.load(std::memory_order_relaxed))
            source.read(out, 64, 48000.0);
    });
    for (int round = 0; round < 2000; ++round) {
        if (round % 3 == 0)
            source.stop();
        else
            source.play(ramp(48000.0, 256), round % 2 == 0);
        source.releaseUnused();
    }
    stop = true;
    render.join();
    source.releaseAll();
}

} // namespace
} // namespace qv
