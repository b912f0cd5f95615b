#include "App/AudioServices.h"
#include "App/MainWindow/MainWindow.h"
#include "App/QuorvalenApp.h"
#include "Audio/AudioFixtures.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace qv {
namespace {

// What happened during a launch, in order, whichever thread it happened on.
class Journal {
public:
    void add(std::string event)
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    std::vector<std::string> events() const
    {
        std::lock_guard lock(mutex_);
        return events_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

// A sound server that writes each listing of its devices into the journal.
class JournaledAudioSystem final : public AudioSystem {
public:
    JournaledAudioSystem(Journal& journal, std::vector<AudioDeviceDescription> devices)
        : journal_(journal), devices_(std::move(devices))
    {
    }
    std::optional<AudioDeviceList> devices(AudioBackend) override
    {
        journal_.add("list");
        return AudioDeviceList{AudioBackend::alsa, devices_};
    }

private:
    Journal& journal_;
    std::vector<AudioDeviceDescription> devices_;
};

// Writes the first paint of any widget of `window` into the journal.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, Journal& journal) : window_(window), journal_(journal)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!painted_ && event->type() == QEvent::Paint && widget != nullptr
            && widget->window() == &window_) {
            painted_ = true;
            journal_.add("frame");
        }
        return false;
    }

private:
    QWidget& window_;
    Journal& journal_;
    bool painted_ = false;
};

class AudioStartupTest : public test::TemporaryFolderTest {
protected:
    // Services brought up by their start-up, on the journal's server; the stream opener
    // notes the device asked for and whether the devices came with the request, and opens
    // nothing.
    std::unique_ptr<AudioServices> makeServices()
    {
        auto services = makeAudioServices(defaults, std::make_unique<JournaledAudioSystem>(journal, devices),
                                          test::syntheticSampleFolder(), AudioServicesStart::deferred);
        services->startup =
            std::make_unique<AudioStartup>(*services, [this](const AudioStreamRequest& request) {
                const std::string device = request.deviceName.empty() ? "default" : request.deviceName;
                journal.add("open " + device + (request.knownDevices ? " on the list" : " asking"));
                return PreparedStream::failed({AudioHostErrorCode::noDevice, "nothing here"});
            });
        return services;
    }

    Journal journal;
    std::vector<AudioDeviceDescription> devices{test::deviceDescription("Built-in", 2, 2, true),
                                                test::deviceDescription("Interface", 4, 4)};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
};

TEST_F(AudioStartupTest, TheFirstFrameComesBeforeTheDevicesAreListedAndTheStreamOpened)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Interface");
    QuorvalenApp app(defaults, makeServices());
    app.launch();
    FirstPaint paint(*app.mainWindow(), journal);
    EXPECT_TRUE(journal.events().empty());
    EXPECT_TRUE(app.audio().devices->availableDevices().empty());

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return app.audio().startup->isFinished(); }, test::patientMilliseconds));
    // Listed once, and the stored device opened on that list.
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"frame", "list", "open Interface on the list"}));
    EXPECT_EQ(app.audio().devices->availableDevices().size(), 2u);
    EXPECT_EQ(app.audio().devices->activeDeviceUID(), "Interface");
    EXPECT_FALSE(app.audio().host->isStartPending());
    // A stream that did not open is told as a start on the main thread would have told it.
    ASSERT_TRUE(app.audio().host->lastError());
    EXPECT_EQ(app.audio().host->lastError()->description, "nothing here");
    EXPECT_FALSE(app.audio().host->host().isRunning());
    // Windows are deleted, not closed: closing the last one would quit.
    delete app.mainWindow();
}

TEST_F(AudioStartupTest, AStoredDeviceThatIsGoneOpensTheDefault)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Unplugged");
    auto services = makeServices();
    services->startup->begin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->startup->isFinished(); }, test::patientMilliseconds));
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"list", "open default on the list"}));
    EXPECT_EQ(services->devices->activeDeviceUID(), AudioDeviceManager::defaultUID);
    EXPECT_EQ(services->devices->selectedDeviceUID(), "Unplugged");
}

TEST_F(AudioStartupTest, WhatNeedsTheStreamBeforeTheWorkerIsDoneWaitsForItsOutcome)
{
    auto services = makeServices();
    services->startup->begin();
    EXPECT_TRUE(services->host->isStartPending());
    EXPECT_FALSE(services->host->ensureStarted());
    EXPECT_TRUE(services->startup->isFinished());
    EXPECT_EQ(services->devices->availableDevices().size(), 2u);
    // The failed start is the one asked for: the stream is not opened a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.events(), (std::vector<std::string>{"list", "open default on the list"}));
}

TEST_F(AudioStartupTest, TheAmpSwitchedOnMeanwhileStaysStartingUntilTheStreamIsIn)
{
    auto services = makeServices();
    // Here the stream that comes in is an offline one: no device is opened.
    QObject::connect(services->host.get(), &AudioHostService::pendingStartFinished,
                     [&] { services->host->host().startOffline(48000.0); });
    services->startup->begin();
    PedalboardEngine& amp = *services->pedalboard;
    amp.start();
    EXPECT_TRUE(amp.isStarting());
    EXPECT_FALSE(amp.isRunning());
    EXPECT_TRUE(amp.error().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !amp.isStarting(); }, test::patientMilliseconds));
    EXPECT_TRUE(services->startup->isFinished());
    EXPECT_TRUE(amp.isRunning());
    EXPECT_TRUE(amp.error().isEmpty());
    amp.stop();
}

TEST_F(AudioStartupTest, TheAmpSwitchedOffMeanwhileDoesNotStartOnceTheStreamIsIn)
{
    auto services = makeServices();
    services->startup->begin();
    PedalboardEngine& amp = *services->pedalboard;
    amp.start();
    amp.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return services->startup->isFinished(); }, test::patientMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_FALSE(amp.isStarting());
    EXPECT_TRUE(amp.error().isEmpty());
}

} // namespace
} // namespace qv
