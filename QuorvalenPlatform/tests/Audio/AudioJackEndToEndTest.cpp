#include "AudioEndToEnd.h"
#include "AudioTestSignals.h"
#include "JackServer.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace qv {
namespace {

class AudioJackEndToEnd : public testing::Test {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool endToEndRegistered = test::registerAudioEndToEnd<AudioJackEndToEnd>(
    "AudioJackEndToEnd", "PlaysAScaleThroughAJackServer", __FILE__, __LINE__);

// Needs jackd and starts its own server.
void AudioJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 1024)) << server.failure();

    AudioHost host;
    AudioStreamRequest request;
    request.backend = AudioBackend::jack;
    request.clientName = "quorvalen-e2e";
    const auto error = host.start(request);
    ASSERT_FALSE(error) << error->description;
    EXPECT_EQ(host.backend(), AudioBackend::jack);
    EXPECT_EQ(host.sampleRate(), 48000);
    auto player = std::make_shared<SamplePlayer>(8);
    host.addClient(player);
    const auto xrunsBefore = host.xrunCount();

    const int scale[] = {40, 42, 44, 45, 47, 49, 51, 52};
    int finished = 0;
    for (int midi : scale) {
        const double frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        auto note = std::make_shared<const SampleBuffer>(test::sineBuffer(frequency, 48000, 0.08));
        ASSERT_TRUE(player->play({note, std::nullopt}, [&] { ++finished; }));
        host.takeOutputPeak();
        float peak = 0.0f;
        // An 80 ms note ends within a few periods; a loaded machine may take much longer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (finished == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            peak = std::max(peak, host.takeOutputPeak());
            host.pump();
        }
        EXPECT_GT(peak, 0.4f) << "note " << midi;
        EXPECT_EQ(finished, 1) << "note " << midi;
        finished = 0;
    }
    EXPECT_GT(host.callbackCount(), 10);
    // Overruns are reported, not asserted: connecting the ports reorders the server's graph,
    // which it may count as one, and a dummy server without real-time priority misses periods
    // on a loaded machine, so their number measures the machine.
    RecordProperty("xruns", static_cast<int>(host.xrunCount() - xrunsBefore));
    host.stop();
    EXPECT_FALSE(host.isRunning());
}

} // namespace
} // namespace qv
