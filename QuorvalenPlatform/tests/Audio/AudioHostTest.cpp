/*
 * Checks the audio host, its graph and its clock by arithmetic: clients write known constants and
 * rendered samples are compared with sums worked out by hand. Tests that render through the host
 * call startOffline first, since it sets the rate and the largest cycle, then add clients and
 * render on demand. The graph and the clock are also driven directly, with no host around them.
 */
#include "Audio/AudioGraph.h"
#include "AudioTestSignals.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qv {
namespace {

// Writes a constant into both channels and counts its cycles.
class ConstantClient : public AudioClient {
public:
    explicit ConstantClient(float value) : value_(value) {}
    void prepare(double, int maximumFrames) override { prepared = maximumFrames; }
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override
    {
        for (int i = 0; i < context.frames; ++i) {
            // Reads the input even in renders given none, so the context has to supply silent
            // frames there. Leaving the input out of the right channel, and negating the value,
            // lets a test tell the two channels apart.
            left[i] += value_ + context.input[i];
            right[i] -= value_;
        }
        ++cycles;
    }
    int prepared = 0;
    int cycles = 0;

private:
    float value_;
};

TEST(AudioHostTest, SumsRunningClientsWithTheirGains)
{
    AudioHost host;
    host.startOffline(48000, 128);
    auto a = std::make_shared<ConstantClient>(0.25f);
    auto b = std::make_shared<ConstantClient>(0.5f);
    const auto handleA = host.addClient(a);
    const auto handleB = host.addClient(b, true, 0.5f);
    EXPECT_GE(a->prepared, 128);

    // 256 frames at 128 per cycle take two cycles. Each left sample is 0.25 + 0.5 * 0.5 = 0.5.
    auto render = host.renderOffline(256);
    EXPECT_FLOAT_EQ(render.left[10], 0.5f);
    EXPECT_FLOAT_EQ(render.right[255], -0.5f);
    EXPECT_EQ(a->cycles, 2);

    host.setClientRunning(handleA, false);
    // A stopped client is not called at all, so its count stays at 2 and only 0.5 * 0.5 = 0.25
    // remains.
    render = host.renderOffline(128);
    EXPECT_FLOAT_EQ(render.left[0], 0.25f);
    EXPECT_EQ(a->cycles, 2);
    EXPECT_FALSE(host.isClientRunning(handleA));
    EXPECT_TRUE(host.isClientRunning(handleB));
    // The peak is held across renders until taken: 0.5 comes from the first one.
    EXPECT_FLOAT_EQ(host.takeOutputPeak(), 0.5f);
}

TEST(AudioHostTest, RemovedClientsAreReleasedAndTheirSlotReused)
{
    AudioHost host;
    host.startOffline(48000, 64);
    auto client = std::make_shared<ConstantClient>(1.0f);
    std::weak_ptr<ConstantClient> watch = client;
    // Moving the pointer in leaves the test only a weak one, so `watch` expires once the host lets
    // go, which must happen before removeClient returns.
    const auto handle = host.addClient(std::move(client));
    host.renderOffline(64);
    host.removeClient(handle);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(host.addClient(std::make_shared<ConstantClient>(0.0f)), handle);
    EXPECT_FLOAT_EQ(host.renderOffline(64).left[0], 0.0f);
}

TEST(AudioHostTest, InputReachesClientsAndTaps)
{
    AudioHost host;
    host.startOffline(48000, 64);
    host.addClient(std::make_shared<ConstantClient>(0.0f));
    auto tap = std::make_shared<InputTap>(1024);
    ASSERT_TRUE(host.addInputTap(tap));
    std::vector<float> input(200);
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<float>(i) / 1000.0f;
    // 200 is no multiple of 64: frame 150 lies in the third cycle, so it is right only if the
    // input advances with the cycles.
    const auto render = host.renderOffline(200, input.data());
    EXPECT_FLOAT_EQ(render.left[150], 0.15f);
    std::vector<float> captured(500);
    ASSERT_EQ(tap->read(captured.data(), captured.size()), 200u);
    EXPECT_FLOAT_EQ(captured[199], 0.199f);
    EXPECT_EQ(tap->read(captured.data(), captured.size()), 0u);

    // A reader that fell behind can drop the past and go on from the newest frames.
    host.renderOffline(200, input.data());
    // With 200 frames unread, keeping 300 drops nothing; keeping 50 drops 150, so the next frame
    // read is input[150].
    EXPECT_EQ(tap->skipToLatest(300), 0u);
    EXPECT_EQ(tap->skipToLatest(50), 150u);
    ASSERT_EQ(tap->read(captured.data(), captured.size()), 50u);
    EXPECT_FLOAT_EQ(captured[0], 0.15f);
}

TEST(AudioGraphTest, PicksTheSelectedInputChannelAndOutputPair)
{
    HostClock clock;
    AudioGraph graph(clock);
    graph.configure(48000, 64);
    auto client = std::make_shared<ConstantClient>(0.0f);
    // The command carries a raw pointer; `client` has to outlive the process calls.
    graph.post({GraphCommand::Type::attachClient, 0, client.get(), nullptr});
    graph.slot(0).running = true;
    std::vector<std::vector<float>> inputs(3, std::vector<float>(32));
    for (int c = 0; c < 3; ++c)
        std::fill(inputs[c].begin(), inputs[c].end(), 0.1f * (c + 1));
    // Filled with 9 so that channels outside the chosen pair pass only if the graph clears them.
    std::vector<std::vector<float>> outputs(4, std::vector<float>(32, 9.0f));
    const float* in[3] = {inputs[0].data(), inputs[1].data(), inputs[2].data()};
    float* out[4] = {outputs[0].data(), outputs[1].data(), outputs[2].data(), outputs[3].data()};

    // Input 7 of 3 falls to the last channel and -1 to the first; pair 5 of 2 falls back to pair
    // 0. The right channel of a pair stays 0 because the client's value is 0.
    const struct {
        int input, pair;
        float expected;
        int leftChannel;
    } cases[] = {{2, 1, 0.3f, 2}, {7, 0, 0.3f, 0}, {-1, 0, 0.1f, 0}, {1, 5, 0.2f, 0}};
    for (const auto& c : cases) {
        graph.inputChannel = c.input;
        graph.outputPair = c.pair;
        graph.process(in, 3, out, 4, 32, false);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_FLOAT_EQ(outputs[channel][5], channel == c.leftChannel ? c.expected : 0.0f) << channel;
    }
}

TEST(HostClockTest, MapsTimeToHeardFramesThroughTheLatency)
{
    HostClock clock;
    clock.configure(48000, 480);
    const auto now = HostClock::Clock::now();
    clock.stamp(96000, now);
    // What is heard now was rendered 480 frames ago: 95520. Half a second later adds 24000.
    EXPECT_EQ(clock.frameHeardAt(now), 96000 - 480);
    EXPECT_EQ(clock.frameHeardAt(now + std::chrono::milliseconds(500)), 96000 + 24000 - 480);
}

TEST(AudioHostTest, StartWithoutAnyDeviceFailsCleanly)
{
    AudioHost host;
    AudioStreamRequest request;
    request.deviceName = "No Such Interface 4242";
    const auto error = host.start(request);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(host.isRunning());
}

#if defined(__SSE__)
// Records whether a tiny product comes out as zero inside the cycle.
class DenormalProbe : public AudioClient {
public:
    void prepare(double, int) override {}
    void render(const AudioRenderContext&, float*, float*) noexcept override
    {
        // Volatile keeps the product from being computed at compile time. 1e-39 is below the
        // smallest normal float, so it is zero only when flushed.
        volatile float tiny = 1e-30f;
        volatile float scale = 1e-9f;
        flushed = tiny * scale == 0.0f;
    }
    bool flushed = false;
};

TEST(AudioHostTest, TheCycleFlushesDenormals)
{
    AudioHost host;
    host.startOffline(48000, 64);
    auto probe = std::make_shared<DenormalProbe>();
    host.addClient(probe);
    float left[64], right[64];
    // A thread of its own, with flushing switched off as a device thread may start.
    std::thread([&] {
        // The setting belongs to the thread, so the test's own thread keeps its mode.
        _mm_setcsr(_mm_getcsr() & ~0x8040u);
        host.renderOfflineCycle(left, right, 64);
    }).join();
    EXPECT_TRUE(probe->flushed);
}
#endif

} // namespace
} // namespace qv
