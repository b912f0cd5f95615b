#include "Audio/AudioFixtures.h"
#include "App/AudioServices.h"
#include "AudioEndToEnd.h"
#include "JackServer.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

class AudioStartupJackEndToEnd : public test::TemporaryFolderTest {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool startupRegistered = test::registerAudioEndToEnd<AudioStartupJackEndToEnd>(
    "AudioStartupJackEndToEnd", "ComesUpOnTheServerOffTheMainThread", __FILE__, __LINE__);

// Needs jackd and starts its own server.
void AudioStartupJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 256)) << "jackd -d dummy did not start";

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    auto services = makeAudioServices(defaults, makeMachineAudioSystem(), test::syntheticSampleFolder(),
                                      AudioServicesStart::deferred);
    // Made, the services have asked the server nothing and opened nothing.
    EXPECT_TRUE(services->devices->availableDevices().empty());
    EXPECT_FALSE(services->host->host().isRunning());
    services->startup->begin();
    EXPECT_TRUE(services->host->isStartPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->startup->isFinished(); }, test::patientMilliseconds));

    const AudioHost& host = services->host->host();
    ASSERT_TRUE(host.isRunning()) << services->host->lastError()->description;
    EXPECT_EQ(host.backend(), AudioBackend::jack);
    EXPECT_EQ(host.sampleRate(), 48000);
    EXPECT_EQ(host.inputChannelCount(), 2);
    const auto& listed = services->devices->availableDevices();
    EXPECT_NE(std::find_if(listed.begin(), listed.end(), [](const AudioDevice& device) { return device.name == "system"; }),
              listed.end());
    EXPECT_EQ(services->devices->listedBackend(), AudioBackend::jack);
    EXPECT_EQ(services->devices->engineInputChannels(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.callbackCount() > 2; }, test::patientMilliseconds));
    // The recordings load once the stream runs, at its rate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->samples->isLoaded(); }, test::patientMilliseconds));
    EXPECT_EQ(services->samples->sampleRate(), 48000.0);
}

} // namespace
} // namespace qv
