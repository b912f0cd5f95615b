#include "Audio/AudioFixtures.h"
#include "ScorePlayerFixtures.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "JackServer.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScorePlayer/ScorePlayheadClock.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <jack/jack.h>

#include <QTest>

#include <atomic>
#include <cstdlib>

namespace qv {
namespace {

// A JACK client of the test's own that records what reaches its one input port.
class RecorderClient {
public:
    RecorderClient() : samples_(48000 * 10)
    {
        client_ = jack_client_open("score-recorder", JackNoStartServer, nullptr);
        if (!client_)
            return;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client_, &RecorderClient::process, this);
        jack_activate(client_);
    }
    ~RecorderClient()
    {
        if (client_)
            jack_client_close(client_);
    }

    bool isOpen() const { return client_ && port_; }

    // Connects the first output port of the named client to the recorder.
    bool connectFrom(const char* clientName)
    {
        const std::string pattern = std::string(clientName) + ":.*";
        const char** outputs =
            jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
        if (!outputs)
            return false;
        const bool connected = jack_connect(client_, outputs[0], jack_port_name(port_)) == 0;
        jack_free(outputs);
        return connected;
    }

    // The recording so far.
    std::vector<float> recording() const
    {
        return {samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count_.load())};
    }

private:
    static int process(jack_nframes_t frames, void* argument)
    {
        auto* self = static_cast<RecorderClient*>(argument);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, frames));
        const std::size_t at = self->count_.load(std::memory_order_relaxed);
        const std::size_t room = std::min<std::size_t>(frames, self->samples_.size() - at);
        std::copy(in, in + room, self->samples_.begin() + static_cast<std::ptrdiff_t>(at));
        self->count_.store(at + room, std::memory_order_release);
        return 0;
    }

    std::vector<float> samples_;
    std::atomic<std::size_t> count_{0};
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
};

class ScorePlayerJackEndToEnd : public test::TemporaryFolderTest {
public:
    void TestBody() override;
};

// Exists only in the CTest entry labelled "audio" (ctest -L audio), which sets
// QV_AUDIO_END_TO_END and runs it alone.
[[maybe_unused]] const bool registered = [] {
    if (std::getenv("QV_AUDIO_END_TO_END")) {
        testing::RegisterTest("ScorePlayerJackEndToEnd", "PlaysAScoreThroughTheRealHost", nullptr, nullptr,
                              __FILE__, __LINE__,
                              []() -> testing::Test* { return new ScorePlayerJackEndToEnd; });
    }
    return true;
}();

// Needs jackd; starts its own server, plays two notes and records the host's output.
void ScorePlayerJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 256)) << "jackd -d dummy did not start";

    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    AudioDeviceManager devices(defaults, makeMachineAudioSystem());
    AudioHostService host(devices);
    BassSampleLibrary samples(test::syntheticSampleFolder());
    samples.loadAll();
    ScorePlayheadClock clock;
    ScorePlayer player({host, samples, clock, nullptr, makeQtScheduler(), nullptr, {}});

    // The first play starts the stream itself: its schedule may not trust a clock the
    // new stream has not stamped yet.
    const Score score = test::scoreOf({test::playedNote(0, 0.4, 40), test::playedNote(0.8, 0.4, 45)});
    player.play(score, 0);
    ASSERT_TRUE(player.isPlaying()) << player.errorText().value_or(QString()).toStdString();
    RecorderClient recorder;
    ASSERT_TRUE(recorder.isOpen());
    ASSERT_TRUE(recorder.connectFrom("Quorvalen"));
    // The playhead moves on while the score sounds, and the playback ends by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock.position() > 0.9; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    const auto recording = recorder.recording();
    // The recorder may have joined after the first note: the second one sounds either way.
    auto heard = test::firstLoudFrame(recording, 0, 1e-3f);
    if (heard + 12000 < recording.size()
        && test::toneMagnitude(recording, 48000, test::midiFrequency(40), heard + 2400, heard + 12000) > 0.01)
        heard += 38400;
    ASSERT_LT(heard + 12000, recording.size());
    EXPECT_GT(test::toneMagnitude(recording, 48000, test::midiFrequency(45), heard + 2400, heard + 12000),
              0.01);

    // Played again on the running stream, both notes sound 0.8 s apart.
    const auto before = recorder.recording().size();
    player.play(score, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    const auto again = recorder.recording();
    const auto first = test::firstLoudFrame(again, before, 1e-3f);
    ASSERT_LT(first + 48000, again.size());
    EXPECT_GT(test::toneMagnitude(again, 48000, test::midiFrequency(40), first + 2400, first + 12000), 0.01);
    EXPECT_GT(test::toneMagnitude(again, 48000, test::midiFrequency(45), first + 40800, first + 48000), 0.01);
    host.stop();
}

} // namespace
} // namespace qv
