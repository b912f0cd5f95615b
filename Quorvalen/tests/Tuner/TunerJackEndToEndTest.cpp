#include "RecordingAnnouncer.h"
#include "TunerEngineFixture.h"

#include "Audio/AudioSystem.h"
#include "JackServer.h"

#include <gtest/gtest.h>

#include <jack/jack.h>

#include <QTest>

#include <atomic>
#include <cstdlib>

namespace qv {
namespace {

// A JACK client of the test's own that plays a sine on its one output port.
class ToneClient {
public:
    explicit ToneClient(double frequency) : frequency_(frequency)
    {
        client_ = jack_client_open("tuner-tone", JackNoStartServer, nullptr);
        if (!client_)
            return;
        port_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        step_ = 2 * std::numbers::pi * frequency_ / jack_get_sample_rate(client_);
        jack_set_process_callback(client_, &ToneClient::process, this);
        jack_activate(client_);
    }
    ~ToneClient()
    {
        if (client_)
            jack_client_close(client_);
    }

    bool isOpen() const { return client_ && port_; }

    // Connects the tone to the first input port of the named client.
    bool connectTo(const char* clientName)
    {
        const std::string pattern = std::string(clientName) + ":.*";
        const char** inputs =
            jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput);
        if (!inputs)
            return false;
        const bool connected = jack_connect(client_, jack_port_name(port_), inputs[0]) == 0;
        jack_free(inputs);
        return connected;
    }

private:
    static int process(jack_nframes_t frames, void* argument)
    {
        auto* self = static_cast<ToneClient*>(argument);
        auto* out = static_cast<float*>(jack_port_get_buffer(self->port_, frames));
        for (jack_nframes_t i = 0; i < frames; ++i) {
            out[i] = 0.4f * static_cast<float>(std::sin(self->phase_));
            self->phase_ = std::fmod(self->phase_ + self->step_, 2 * std::numbers::pi);
        }
        return 0;
    }

    double frequency_;
    double phase_ = 0;
    double step_ = 0;
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
};

class TunerJackEndToEnd : public test::TemporaryFolderTest {
public:
    void TestBody() override;
};

// Exists only in the CTest entry labelled "audio" (ctest -L audio), which sets
// QV_AUDIO_END_TO_END and runs it alone.
[[maybe_unused]] const bool registered = [] {
    if (std::getenv("QV_AUDIO_END_TO_END")) {
        testing::RegisterTest("TunerJackEndToEnd", "TunesATonePlayedIntoTheInput", nullptr, nullptr, __FILE__,
                              __LINE__, []() -> testing::Test* { return new TunerJackEndToEnd; });
    }
    return true;
}();

// Needs jackd; starts its own server and plays A2 into the application's input.
void TunerJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 1024)) << server.failure();

    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    AudioDeviceManager devices(defaults, makeMachineAudioSystem());
    AudioHostService host(devices);
    BassSampleLibrary samples(folder / "no-samples");
    test::FakeMicrophone microphone;
    TunerEngine engine(TunerServices{&host, &devices, &samples, &defaults, &microphone});

    engine.start();
    ASSERT_TRUE(engine.isListening()) << engine.error().value_or(QString()).toStdString();
    EXPECT_EQ(host.host().backend(), AudioBackend::jack);
    ToneClient tone(110.0);
    ASSERT_TRUE(tone.isOpen());
    ASSERT_TRUE(tone.connectTo("Quorvalen"));

    // A2 at 0 cents, and the smoothed frequency settled on 110 Hz.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return engine.detectedNote() == 9 && engine.noteOctave() == 2 && engine.cents() == 0
                   && std::fabs(engine.frequency() - 110.0) < 0.05;
        },
        10000));
    EXPECT_TRUE(engine.watchdog().isActive());
    engine.stop();
    host.stop();
}

} // namespace
} // namespace qv
