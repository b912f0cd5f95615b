#include "AudioEndToEnd.h"
#include "JackServer.h"

#include "QuorvalenPlatform/Audio/AudioBackend.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <jack/jack.h>
#include <rtaudio/RtAudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// The clients that join the server, as a client of its own hears of them.
class ClientWatcher {
public:
    ClientWatcher() : client_(jack_client_open("watcher", JackNoStartServer, nullptr))
    {
        if (!client_)
            return;
        jack_set_client_registration_callback(client_, &registered, this);
        jack_activate(client_);
    }
    ~ClientWatcher()
    {
        if (client_)
            jack_client_close(client_);
    }
    ClientWatcher(const ClientWatcher&) = delete;
    ClientWatcher& operator=(const ClientWatcher&) = delete;

    bool isOpen() const { return client_ != nullptr; }

    // The clients that joined since the last call. The server tells of clients in the order
    // they join: once a marker client joined after them, none is still to come.
    std::vector<std::string> takeJoined()
    {
        if (jack_client_t* marker = jack_client_open("marker", JackNoStartServer, nullptr))
            jack_client_close(marker);
        const auto markerSeen = [this] {
            std::lock_guard lock(mutex_);
            return std::find(joined_.begin(), joined_.end(), "marker") != joined_.end();
        };
        EXPECT_TRUE(test::waitUntil(markerSeen, std::chrono::seconds(20)));
        std::lock_guard lock(mutex_);
        std::vector<std::string> taken(joined_.begin(), std::find(joined_.begin(), joined_.end(), "marker"));
        joined_.clear();
        return taken;
    }

private:
    static void registered(const char* name, int joined, void* self)
    {
        auto& watcher = *static_cast<ClientWatcher*>(self);
        std::lock_guard lock(watcher.mutex_);
        if (joined)
            watcher.joined_.emplace_back(name);
    }

    jack_client_t* client_;
    std::mutex mutex_;
    std::vector<std::string> joined_;
};

class AudioJackStartup : public testing::Test {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool startupRegistered = test::registerAudioEndToEnd<AudioJackStartup>(
    "AudioJackStartup", "ListsWithOneClientAndOpensOnAWorker", __FILE__, __LINE__);

// Needs jackd and starts its own server.
void AudioJackStartup::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 256)) << server.failure();
    ClientWatcher watcher;
    ASSERT_TRUE(watcher.isOpen());
    watcher.takeJoined();

    // Whether a server runs, which devices it has and what each of them is: one client.
    const auto listed = probeAudioDevices(AudioBackend::automatic);
    EXPECT_EQ(watcher.takeJoined().size(), 1u);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->backend, AudioBackend::jack);
    // The devices are where the stream opener looks for them, as it describes them.
    RtAudio audio(RtAudio::UNIX_JACK);
    audio.showWarnings(false);
    std::vector<AudioDeviceDescription> described;
    for (unsigned index = 0; index < audio.getDeviceCount(); ++index) {
        const auto info = audio.getDeviceInfo(index);
        if (info.probed)
            described.push_back({info.name, static_cast<int>(info.inputChannels),
                                 static_cast<int>(info.outputChannels), info.isDefaultInput,
                                 info.isDefaultOutput, info.preferredSampleRate, info.sampleRates,
                                 static_cast<int>(index)});
    }
    EXPECT_EQ(listed->devices, described);
    const auto system =
        std::find_if(listed->devices.begin(), listed->devices.end(),
                     [](const AudioDeviceDescription& device) { return device.name == "system"; });
    ASSERT_NE(system, listed->devices.end());
    EXPECT_EQ(system->outputChannels, 2);
    EXPECT_EQ(system->inputChannels, 2);
    EXPECT_EQ(system->preferredSampleRate, 48000u);
    watcher.takeJoined();

    // Opened on a worker from the list just made, started on this thread.
    AudioHost host;
    AudioStreamRequest request;
    request.clientName = "quorvalen-startup";
    request.knownDevices = listed;
    std::shared_ptr<PreparedStream> prepared;
    std::thread([&] { prepared = host.prepareStream(request); }).join();
    ASSERT_TRUE(prepared);
    ASSERT_FALSE(prepared->error()) << prepared->error()->description;
    EXPECT_FALSE(host.isRunning());
    const auto error = host.start(prepared);
    ASSERT_FALSE(error) << error->description;
    EXPECT_TRUE(host.isRunning());
    EXPECT_EQ(host.backend(), AudioBackend::jack);
    EXPECT_EQ(host.sampleRate(), 48000);
    EXPECT_EQ(host.inputChannelCount(), 2);
    EXPECT_TRUE(test::waitUntil([&] { return host.callbackCount() > 2; }, std::chrono::seconds(20)));
    // The stream's own client, and none for the devices: at most the count that the stream
    // opener makes before it opens.
    const auto joined = watcher.takeJoined();
    EXPECT_NE(std::find(joined.begin(), joined.end(), "quorvalen-startup"), joined.end());
    EXPECT_LE(joined.size(), 2u);
    host.stop();
    EXPECT_FALSE(host.isRunning());
}

} // namespace
} // namespace qv
