#include "AudioEndToEnd.h"
#include "AudioTestSignals.h"
#include "JackServer.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qv {
namespace {

class AudioJackStall : public testing::Test {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool stallRegistered = test::registerAudioEndToEnd<AudioJackStall>(
    "AudioJackStall", "StopReturnsWhenTheServerHangs", __FILE__, __LINE__);

AudioStreamRequest jackRequest()
{
    AudioStreamRequest request;
    request.backend = AudioBackend::jack;
    request.clientName = "quorvalen-stall";
    return request;
}

// A server frozen with SIGSTOP never answers the stream's stop: the host must give up on
// it within its stop timeout, keep its graph usable, refuse to wait on the hung server
// again (nor let the search for a server wait on it), and take the server back once it
// answers.
void AudioJackStall::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 1024)) << server.failure();

    AudioHost host;
    const auto error = host.start(jackRequest());
    ASSERT_FALSE(error) << error->description;
    ASSERT_TRUE(test::waitUntil([&] { return host.callbackCount() > 2; }, std::chrono::seconds(20)));

    server.suspend();
    const auto stopping = std::chrono::steady_clock::now();
    EXPECT_FALSE(host.stop());
    // Generous for a loaded machine; without the bound the call never returns at all.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping,
              AudioHost::defaultStopTimeout + std::chrono::seconds(10));
    EXPECT_FALSE(host.isRunning());
    EXPECT_TRUE(host.isAwaitingAbandonedStream());
    const auto refused = host.start(jackRequest());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, AudioHostErrorCode::notAnswering);
    // Looking for a server (as the device list does every few seconds) does not wait on
    // the hung one either: it counts as no JACK server.
    for (int poll = 0; poll < 2; ++poll) {
        const auto listed = probeAudioDevices(AudioBackend::automatic);
        EXPECT_TRUE(!listed || listed->backend != AudioBackend::jack) << poll;
    }

    // The graph left the abandoned stream: it renders offline meanwhile.
    host.startOffline(48000, 256);
    auto player = std::make_shared<SamplePlayer>(4);
    host.addClient(player);
    ASSERT_TRUE(player->play({std::make_shared<const SampleBuffer>(test::sineBuffer(110, 48000, 0.05)), {}}));
    host.renderOffline(1024);
    EXPECT_GT(host.takeOutputPeak(), 0.4f);
    EXPECT_TRUE(host.stop());

    server.resume();
    ASSERT_TRUE(test::waitUntil([&] { return !host.isAwaitingAbandonedStream(); }, std::chrono::seconds(30)))
        << "the abandoned stream never stopped after the server came back";
    EXPECT_TRUE(test::waitUntil(
        [] {
            const auto listed = probeAudioDevices(AudioBackend::automatic);
            return listed && listed->backend == AudioBackend::jack;
        },
        std::chrono::seconds(30)));
    const auto restarted = host.start(jackRequest());
    ASSERT_FALSE(restarted) << restarted->description;
    const auto counted = host.callbackCount();
    EXPECT_TRUE(
        test::waitUntil([&] { return host.callbackCount() > counted + 2; }, std::chrono::seconds(20)));
    EXPECT_TRUE(host.stop());
}

} // namespace
} // namespace qv
