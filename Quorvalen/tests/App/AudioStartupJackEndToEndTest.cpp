/*
 * Brings the application's audio services up against a JACK server that each test starts for
 * itself, and checks what they report. Both tests begin the deferred start-up and run Qt events
 * until it is finished, because its outcome reaches this thread later. One then reads the stream,
 * the device list and the samples; the other stops the server and starts it again under the same
 * services. The classes define TestBody themselves and are registered by static initialisers,
 * where TEST_F would do both.
 */
#include "App/AudioServices.h"
#include "Audio/AudioFixtures.h"
#include "AudioEndToEnd.h"
#include "JackServer.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qv {
namespace {

// A dummy JACK server of the test's own and the application's audio services made as at
// launch, before anything has asked the server.
class JackServicesTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // A skip or a failed assertion returns from here before the services are made. gtest then
        // leaves the body out, so the bodies can use `services` without a null check.
        if (test::JackServer::executable().empty())
            GTEST_SKIP() << "jackd is not installed";
        ASSERT_TRUE(server.start(48000, 256)) << server.failure();
        services = makeAudioServices(defaults, makeMachineAudioSystem(), test::syntheticSampleFolder(),
                                     AudioServicesStart::deferred);
    }

    // Members are destroyed in reverse order: the services go first, while the server object and
    // the defaults still exist.
    test::JackServer server;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::unique_ptr<AudioServices> services;
};

class AudioStartupJackEndToEnd : public JackServicesTest {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool startupRegistered = test::registerAudioEndToEnd<AudioStartupJackEndToEnd>(
    "AudioStartupJackEndToEnd", "ComesUpOnTheServerOffTheMainThread", __FILE__, __LINE__);

void AudioStartupJackEndToEnd::TestBody()
{
    // Made, the services have asked the server nothing and opened nothing.
    EXPECT_TRUE(services->devices->availableDevices().empty());
    EXPECT_FALSE(services->host->host().isRunning());
    services->startup->begin();
    EXPECT_TRUE(services->host->isStartPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->startup->isFinished(); }, test::patientMilliseconds));

    const AudioHost& host = services->host->host();
    // The message is built only when the assertion fails, so lastError() is not dereferenced for a
    // running host.
    ASSERT_TRUE(host.isRunning()) << services->host->lastError()->description;
    EXPECT_EQ(host.backend(), AudioBackend::jack);
    EXPECT_EQ(host.sampleRate(), 48000);
    EXPECT_EQ(host.inputChannelCount(), 2);
    const auto& listed = services->devices->availableDevices();
    EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                           [](const AudioDevice& device) { return device.name == "system"; }),
              listed.end());
    EXPECT_EQ(services->devices->listedBackend(), AudioBackend::jack);
    EXPECT_EQ(services->devices->engineInputChannels(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.callbackCount() > 2; }, test::patientMilliseconds));
    // The recordings load once the stream runs, at its rate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->samples->isLoaded(); }, test::patientMilliseconds));
    EXPECT_EQ(services->samples->sampleRate(), 48000.0);
}

class AudioServerLossJackEndToEnd : public JackServicesTest {
public:
    void TestBody() override;
};

[[maybe_unused]] const bool lossRegistered = test::registerAudioEndToEnd<AudioServerLossJackEndToEnd>(
    "AudioStartupJackEndToEnd", "TellsOfTheServerGoingAndPlaysAgainWhenItReturns", __FILE__, __LINE__);

void AudioServerLossJackEndToEnd::TestBody()
{
    services->startup->begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->startup->isFinished(); }, test::patientMilliseconds));
    const AudioHost& host = services->host->host();
    ASSERT_TRUE(host.isRunning());
    services->devices->startWatching(50);
    // Listens before the server stops, so the signal cannot come too early to be counted.
    QSignalSpy told(services->host.get(), &AudioHostService::audioSystemNotAnswering);

    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.count() > 0; }, test::patientMilliseconds));
    EXPECT_FALSE(host.isRunning());
    EXPECT_EQ(told.count(), 1);

    ASSERT_TRUE(server.start(48000, 256)) << "again: " << server.failure();
    // Nothing here asks for a new start: the test just runs events until the host is running
    // again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.isRunning(); }, test::patientMilliseconds));
    EXPECT_EQ(host.backend(), AudioBackend::jack);
    // The count is compared with itself, not with zero, so callbacks from before this point prove
    // nothing: from 100 it must reach 103.
    const auto before = host.callbackCount();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return host.callbackCount() > before + 2; }, test::patientMilliseconds));
    // Still the one signal from the loss; the return adds none.
    EXPECT_EQ(told.count(), 1);
}

} // namespace
} // namespace qv
