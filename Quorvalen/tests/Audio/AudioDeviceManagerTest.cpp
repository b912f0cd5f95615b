/*
 * Exercises AudioDeviceManager against scripted sound servers instead of real hardware. The first
 * group of tests uses a fake system that answers at once from a vector the test edits, so a device
 * is plugged in or removed by changing that vector and polling again. Signal spies check what was
 * announced, and the DefaultsStore shows what was kept. The second group lists on a worker thread
 * through a server that holds each answer until it is released, which makes the order of requests,
 * answers and shutdown repeatable. In both, the manager owns the sound system while the test keeps
 * a way to reach it or the state behind it.
 */
#include "AudioFixtures.h"

#include "Audio/AudioDeviceManager.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/QtTestSupport.h>
#include <TestSupport/TemporaryFolder.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qv {
namespace {

using test::deviceDescription;

// Member order matters: the fake system keeps a reference to `devices`, so that vector is declared
// before it, and `fake` is read from `nextSystem`, so it comes last. A test's manager is a local
// and is destroyed before these members.
class AudioDeviceManagerTest : public test::TemporaryFolderTest {
protected:
    std::unique_ptr<AudioDeviceManager> makeManager()
    {
        // Handing the system to a manager leaves `nextSystem` null, so a further call gets a fresh
        // fake with default settings. A test that needs special settings on a later manager fills
        // `nextSystem` itself first.
        if (!nextSystem)
            nextSystem = std::make_unique<test::FakeAudioSystem>(devices);
        fake = nextSystem.get();
        return std::make_unique<AudioDeviceManager>(defaults, std::move(nextSystem));
    }

    std::vector<AudioDeviceDescription> devices{
        deviceDescription("Built-in Audio", 2, 2, true), deviceDescription("Bass Interface", 8, 6),
        deviceDescription("USB Microphone", 1, 0), deviceDescription("HDMI", 0, 8)};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    // The servers the next manager polls; stays reachable through `fake`.
    std::unique_ptr<test::FakeAudioSystem> nextSystem = std::make_unique<test::FakeAudioSystem>(devices);
    // After makeManager the manager owns the object, so this pointer is good only while that
    // manager lives.
    test::FakeAudioSystem* fake = nextSystem.get();
};

TEST_F(AudioDeviceManagerTest, ListsDevicesByDirectionAndCountsTheDefaultDevice)
{
    // The application's own JACK client is not a device to play into.
    devices.push_back(deviceDescription("Quorvalen", 4, 4));
    const auto manager = makeManager();
    // Only devices with both inputs and outputs count as available: Built-in Audio and Bass
    // Interface. The microphone has no outputs and HDMI no inputs.
    ASSERT_EQ(manager->availableDevices().size(), 2u);
    EXPECT_EQ(manager->availableDevices()[1].uid, "Bass Interface");
    // Each direction lists the two full devices plus one of its own, the microphone for input and
    // HDMI for output. The application's client would make it four.
    EXPECT_EQ(manager->inputDevices().size(), 3u);
    EXPECT_EQ(manager->outputDevices().size(), 3u);
    EXPECT_EQ(manager->selectedDeviceUID(), "default");
    // The "default" choice takes its counts from the device marked as default, here Built-in Audio
    // with 2 and 2.
    EXPECT_EQ(manager->inputChannelCount(), 2);
    EXPECT_EQ(manager->outputChannelCount(), 2);
}

TEST_F(AudioDeviceManagerTest, ChoosingADeviceStoresItAndAnnouncesIt)
{
    const auto manager = makeManager();
    QSignalSpy changed(manager.get(), &AudioDeviceManager::audioDeviceChanged);
    manager->selectDevice("Bass Interface");
    EXPECT_EQ(defaults.text(AudioDeviceManager::selectedDeviceKey), "Bass Interface");
    EXPECT_EQ(manager->inputChannelCount(), 8);
    EXPECT_EQ(manager->outputChannelCount(), 6);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Bass Interface"));
    // Choosing the device already selected must be silent, so the count stays at 1.
    manager->selectDevice("Bass Interface");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AudioDeviceManagerTest, AnAbsentStoredDeviceIsReplacedForNowButNotForgotten)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Bass Interface");
    // Index 1 is Bass Interface, so the first listing no longer contains the stored choice.
    devices.erase(devices.begin() + 1);
    const auto manager = makeManager();
    // The selected UID is what the user chose and the active UID is what is really used. They
    // differ while the chosen device is absent, and the stored value must survive so that the
    // device can come back.
    EXPECT_EQ(manager->selectedDeviceUID(), "Bass Interface");
    EXPECT_EQ(manager->activeDeviceUID(), "default");
    EXPECT_EQ(manager->outputChannelCount(), 2);
    EXPECT_EQ(defaults.text(AudioDeviceManager::selectedDeviceKey), "Bass Interface");

    // Plugged in again: the choice is in force again.
    QSignalSpy changed(manager.get(), &AudioDeviceManager::audioDeviceChanged);
    devices.push_back(deviceDescription("Bass Interface", 8, 6));
    manager->refreshDevices();
    EXPECT_EQ(manager->activeDeviceUID(), "Bass Interface");
    ASSERT_EQ(changed.count(), 1);

    // Unplugged while in use, or reporting no outputs: back to the default for now.
    devices.back().outputChannels = 0;
    manager->refreshDevices();
    EXPECT_EQ(manager->activeDeviceUID(), "default");
    // Removing the device altogether changes nothing more, because the default is already active.
    // The two announcements are the return of the interface and the one fallback.
    devices.pop_back();
    manager->refreshDevices();
    EXPECT_EQ(manager->activeDeviceUID(), "default");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(defaults.text(AudioDeviceManager::selectedDeviceKey), "Bass Interface");
}

TEST_F(AudioDeviceManagerTest, PollingNoticesADevicePluggedIn)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Second Interface");
    const auto manager = makeManager();
    QSignalSpy changed(manager.get(), &AudioDeviceManager::audioDeviceChanged);
    // The manager exists before the device does, so only a later poll can find it. The spy's wait
    // runs the event loop, which lets the polls happen, and returns false on timeout.
    manager->startWatching(5);
    devices.push_back(deviceDescription("Second Interface", 2, 4));
    ASSERT_TRUE(changed.wait(test::patientMilliseconds));
    EXPECT_EQ(manager->activeDeviceUID(), "Second Interface");
    EXPECT_EQ(manager->outputChannelCount(), 4);
}

TEST_F(AudioDeviceManagerTest, AServerMissingAFewPollsKeepsItsListUntilItMissesRepeatedly)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Bass Interface");
    const auto manager = makeManager();
    QSignalSpy listChanged(manager.get(), &AudioDeviceManager::devicesChanged);
    QSignalSpy countsChanged(manager.get(), &AudioDeviceManager::channelCountsChanged);
    QSignalSpy deviceChanged(manager.get(), &AudioDeviceManager::audioDeviceChanged);
    // Starting at 1 gives one miss fewer than the limit. With one miss left, each poll fails once
    // and the fake then answers again by itself.
    for (int miss = 1; miss < AudioDeviceManager::maximumMissedPolls; ++miss) {
        fake->missesLeft = 1;
        manager->refreshDevices();
        EXPECT_EQ(manager->availableDevices().size(), 2u);
        EXPECT_EQ(manager->outputChannelCount(), 6);
        EXPECT_EQ(manager->activeDeviceUID(), "Bass Interface");
    }
    EXPECT_EQ(listChanged.count() + countsChanged.count() + deviceChanged.count(), 0);

    // An answer in between starts the count again.
    manager->refreshDevices();
    // The answered poll above must have cleared the count. Without that, the first miss here would
    // reach the limit and empty the list.
    fake->missesLeft = AudioDeviceManager::maximumMissedPolls - 1;
    for (int miss = 1; miss < AudioDeviceManager::maximumMissedPolls; ++miss)
        manager->refreshDevices();
    EXPECT_EQ(manager->availableDevices().size(), 2u);
    EXPECT_EQ(listChanged.count(), 0);

    // The loop before left the count one short of the limit, so the first of these polls already
    // drops the list. The remaining ones find it empty and must not announce it again, hence a
    // single signal.
    fake->answering.clear();
    for (int miss = 0; miss < AudioDeviceManager::maximumMissedPolls; ++miss)
        manager->refreshDevices();
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_EQ(manager->outputChannelCount(), 0);
    // With no list the stored interface cannot be active, so the manager reports the default.
    EXPECT_EQ(manager->activeDeviceUID(), "default");
    EXPECT_EQ(listChanged.count(), 1);
}

TEST_F(AudioDeviceManagerTest, PollingListsTheStreamsServerWhileTheStreamRuns)
{
    // JACK runs but the preferred server flips to ALSA on a poll where JACK answered late.
    fake->server = fake->preferred = AudioBackend::jack;
    // Only ALSA has this device, so the listed names show which server was asked.
    fake->others[AudioBackend::alsa] = {deviceDescription("hw:Bass Interface", 8, 6, true)};
    devices = {deviceDescription("system", 2, 2, true)};
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "system");
    const auto manager = makeManager();
    ASSERT_EQ(manager->listedBackend(), AudioBackend::jack);
    manager->setStreamBackend(AudioBackend::jack);
    QSignalSpy listChanged(manager.get(), &AudioDeviceManager::devicesChanged);
    fake->preferred = AudioBackend::alsa;
    // Building the manager has already asked for a list. Clearing the record leaves just the next
    // poll to check.
    fake->asked.clear();
    manager->refreshDevices();
    // While a stream runs, its own server is asked by name. Asking for `automatic` would now
    // resolve to ALSA and swap the list under the stream.
    EXPECT_EQ(fake->asked, std::vector{AudioBackend::jack});
    EXPECT_EQ(manager->listedBackend(), AudioBackend::jack);
    EXPECT_EQ(manager->activeDeviceUID(), "system");
    EXPECT_EQ(listChanged.count(), 0);

    // Once the stream stops, the preferred server is listed.
    manager->setStreamBackend(AudioBackend::automatic);
    manager->refreshDevices();
    EXPECT_EQ(manager->listedBackend(), AudioBackend::alsa);
    // The chosen "system" does not exist on ALSA, so the default takes its place.
    EXPECT_EQ(manager->activeDeviceUID(), "default");
}

TEST_F(AudioDeviceManagerTest, AStreamsServerThatIsGoneGivesWayToThePreferredOneAndIsReported)
{
    // In both cases the stream's server goes silent. In the first, ALSA answers in its place with
    // one device; in the second, the preferred server is silent too and the list ends up empty.
    const struct {
        bool anotherAnswers;
        std::size_t listed;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& example : cases) {
        // The previous round's manager took its system with it, and the servers must be set up
        // before the constructor asks for the first list.
        nextSystem = std::make_unique<test::FakeAudioSystem>(devices);
        nextSystem->server = nextSystem->preferred = AudioBackend::jack;
        devices = {deviceDescription("system", 2, 2, true)};
        nextSystem->others[AudioBackend::alsa] = {deviceDescription("hw:Bass Interface", 8, 6, true)};
        const auto manager = makeManager();
        QSignalSpy gone(manager.get(), &AudioDeviceManager::streamServerGone);
        manager->setStreamBackend(AudioBackend::jack);
        fake->answering = {AudioBackend::pulse};
        if (example.anotherAnswers)
            fake->answering.insert(AudioBackend::alsa);
        fake->preferred = AudioBackend::alsa;
        // One poll short of the limit, the old list stands and no loss is reported. The single
        // poll after this loop tips it over.
        for (int miss = 1; miss < AudioDeviceManager::maximumMissedPolls; ++miss)
            manager->refreshDevices();
        EXPECT_EQ(manager->listedBackend(), AudioBackend::jack) << example.anotherAnswers;
        EXPECT_EQ(gone.count(), 0) << example.anotherAnswers;
        manager->refreshDevices();
        EXPECT_EQ(gone.count(), 1) << example.anotherAnswers;
        ASSERT_EQ(manager->availableDevices().size(), example.listed) << example.anotherAnswers;
        // The ALSA device is marked as default, so the default choice gets its 6 outputs.
        EXPECT_EQ(manager->outputChannelCount(), example.anotherAnswers ? 6 : 0);

        // Without a stream, a server that does not answer is no stream lost.
        manager->setStreamBackend(AudioBackend::automatic);
        // In the second case these polls all miss as well, and the signal count must still stay at
        // 1.
        for (int miss = 0; miss < AudioDeviceManager::maximumMissedPolls; ++miss)
            manager->refreshDevices();
        EXPECT_EQ(gone.count(), 1) << example.anotherAnswers;
    }
}

// A loaded server may refuse the poll's own client while it still runs the stream: misses
// while the stream's callbacks come keep the list and lose nothing; once they stop, the
// misses count again.
TEST_F(AudioDeviceManagerTest, PollsMissedWhileTheStreamStillRunsLoseNothing)
{
    nextSystem = std::make_unique<test::FakeAudioSystem>(devices);
    nextSystem->server = nextSystem->preferred = AudioBackend::jack;
    devices = {deviceDescription("system", 2, 2, true)};
    const auto manager = makeManager();
    bool streamRuns = true;
    manager->setStreamRuns([&streamRuns] { return streamRuns; });
    manager->setStreamBackend(AudioBackend::jack);
    QSignalSpy gone(manager.get(), &AudioDeviceManager::streamServerGone);
    fake->answering = {};
    // Twice the limit shows that misses are excused for as long as the stream runs, not merely
    // tolerated a little longer.
    for (int miss = 0; miss < 2 * AudioDeviceManager::maximumMissedPolls; ++miss)
        manager->refreshDevices();
    EXPECT_EQ(gone.count(), 0);
    EXPECT_EQ(manager->listedBackend(), AudioBackend::jack);
    EXPECT_EQ(manager->availableDevices().size(), 1u);

    // The callback reads this variable by reference, so the manager sees the stream stop at its
    // next check.
    streamRuns = false;
    for (int miss = 0; miss < AudioDeviceManager::maximumMissedPolls; ++miss)
        manager->refreshDevices();
    EXPECT_EQ(gone.count(), 1);
}

TEST_F(AudioDeviceManagerTest, ChannelChoicesAreClampedToTheDevice)
{
    const auto manager = makeManager();
    manager->selectDevice("Bass Interface"); // 8 inputs, 6 outputs
    QSignalSpy changed(manager.get(), &AudioDeviceManager::audioChannelsChanged);
    const struct {
        // Eight inputs allow channels 0 to 7 and six outputs allow pairs 0 to 2. A request of 99
        // therefore becomes 7 and 2, while 5 is a valid input but is cut to pair 2.
        int request, input, pair;
    } cases[] = {{-3, 0, 0}, {99, 7, 2}, {5, 5, 2}, {1, 1, 1}};
    for (const auto& c : cases) {
        manager->setInputChannel(c.request);
        manager->setOutputPair(c.request);
        EXPECT_EQ(manager->selectedInputChannel(), c.input) << c.request;
        EXPECT_EQ(manager->selectedOutputPairIndex(), c.pair) << c.request;
    }
    // Only real changes are announced. From 0 and 0, the request -3 changes nothing, 99 changes
    // both, 5 changes the input alone because the pair is already 2, and 1 changes both: 0 + 2 + 1
    // + 2 = 5.
    EXPECT_EQ(changed.count(), 5);
    // Choices are stored per device under its UID, after clamping, so this holds the result of the
    // last request.
    const auto stored = defaults.dictionary("audioChannels.Bass Interface");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (nlohmann::json{{"inputChannel", 1}, {"outputPairIndex", 1}}));

    manager->selectDevice("default"); // 2 in, 2 out: every request gives 0
    // Two inputs leave channels 0 and 1, so 1 is kept. Two outputs make a single pair, so 3
    // becomes 0.
    manager->setInputChannel(1);
    manager->setOutputPair(3);
    EXPECT_EQ(manager->selectedInputChannel(), 1);
    EXPECT_EQ(manager->selectedOutputPairIndex(), 0);
}

TEST_F(AudioDeviceManagerTest, StoredChannelsAreClampedWithoutRewritingAndMalformedOnesIgnored)
{
    defaults.setValue("audioChannels.Bass Interface", {{"inputChannel", 6}, {"outputPairIndex", 1}});
    // This entry has no output pair, which makes it malformed. Its input channel 1 would be valid
    // on the default device, so reading 0 below proves that the entry is ignored as a whole.
    defaults.setValue("audioChannels.default", {{"inputChannel", 1}});
    // The stored channel 6 no longer fits four inputs and is read as 3, the last one.
    devices[1].inputChannels = 4;
    const auto manager = makeManager();
    manager->selectDevice("Bass Interface");
    EXPECT_EQ(manager->selectedInputChannel(), 3);
    EXPECT_EQ(manager->selectedOutputPairIndex(), 1);
    manager->updateChannelCounts();
    // Clamping affects only the value in use. If it were written back, a device that has its eight
    // inputs again would have lost the user's choice of 6.
    EXPECT_EQ(defaults.dictionary("audioChannels.Bass Interface")->at("inputChannel"), 6);
    manager->selectDevice("default");
    EXPECT_EQ(manager->selectedInputChannel(), 0);
}

TEST_F(AudioDeviceManagerTest, StoredChannelsBeyondTheIntRangeAreIgnoredRatherThanWrapped)
{
    // 2^32 + 1 and 2^64 - 1 would wrap to channel 1 and to -1.
    defaults.setValue("audioChannels.Bass Interface",
                      nlohmann::json::parse(R"({"inputChannel": 4294967297, "outputPairIndex": 1})"));
    defaults.setValue(
        "audioChannels.default",
        nlohmann::json::parse(R"({"inputChannel": 1, "outputPairIndex": 18446744073709551615})"));
    const auto manager = makeManager();
    for (const char* device : {"Bass Interface", "default"}) {
        manager->selectDevice(device);
        // One number out of range discards the whole entry. The pair 1 stored for Bass Interface
        // and the channel 1 stored for the default would each be valid alone, yet both read as 0.
        EXPECT_EQ(manager->selectedInputChannel(), 0) << device;
        EXPECT_EQ(manager->selectedOutputPairIndex(), 0) << device;
    }
}

TEST_F(AudioDeviceManagerTest, NoDeviceAtAllCountsNothing)
{
    devices.clear();
    const auto manager = makeManager();
    EXPECT_TRUE(manager->availableDevices().empty());
    EXPECT_EQ(manager->outputChannelCount(), 0);
    // With no outputs there is no last pair to clamp to, and the index must come out as 0 rather
    // than negative.
    manager->setOutputPair(2);
    EXPECT_EQ(manager->selectedOutputPairIndex(), 0);
}

TEST_F(AudioDeviceManagerTest, TheDeviceInForceOnAListIsTheChoiceOnlyWhenItPlaysAndRecords)
{
    devices.push_back(deviceDescription("Quorvalen", 4, 4));
    const struct {
        std::string selected;
        std::string inForce;
    } cases[] = {
        {AudioDeviceManager::defaultUID, AudioDeviceManager::defaultUID},
        {"Bass Interface", "Bass Interface"},
        {"USB Microphone", AudioDeviceManager::defaultUID}, // records only
        {"HDMI", AudioDeviceManager::defaultUID},           // plays only
        {"Unplugged", AudioDeviceManager::defaultUID},
        {"Quorvalen", AudioDeviceManager::defaultUID}, // our own client
    };
    for (const auto& example : cases) {
        // This static function decides from a name and a list alone, so it can be checked without
        // a manager.
        EXPECT_EQ(AudioDeviceManager::deviceInForce(example.selected, devices), example.inForce)
            << example.selected;
        // The same choice as the manager makes once it has the list.
        defaults.setText(AudioDeviceManager::selectedDeviceKey, example.selected);
        // Each call builds a new manager, which reads the stored choice set just above, and drops
        // it at the end of the statement.
        EXPECT_EQ(makeManager()->activeDeviceUID(), example.inForce) << example.selected;
    }
}

TEST_F(AudioDeviceManagerTest, AListHandedOverIsTakenAsAPollWould)
{
    defaults.setText(AudioDeviceManager::selectedDeviceKey, "Bass Interface");
    // Built by hand because makeManager does not ask for a worker. In this mode the constructor
    // must not list by itself.
    auto manager = std::make_unique<AudioDeviceManager>(defaults, std::move(nextSystem),
                                                        AudioDeviceManager::ListingThread::worker);
    // Nothing asked of the server, nothing listed, the choice kept until the list comes.
    EXPECT_TRUE(fake->asked.empty());
    EXPECT_TRUE(manager->availableDevices().empty());
    // No list yet is different from an empty list: here the choice stays active, whereas a list
    // lost through repeated misses falls back to the default.
    EXPECT_EQ(manager->activeDeviceUID(), "Bass Interface");
    QSignalSpy changed(manager.get(), &AudioDeviceManager::devicesChanged);
    manager->applyList(AudioDeviceList{AudioBackend::jack, devices});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager->availableDevices().size(), 2u);
    EXPECT_EQ(manager->listedBackend(), AudioBackend::jack);
    EXPECT_EQ(manager->activeDeviceUID(), "Bass Interface");
    EXPECT_EQ(manager->inputChannelCount(), 8);
    EXPECT_TRUE(fake->asked.empty());
}

// A sound server that answers each listing only when the test lets it, with the next list
// the test queued. It records what each listing asked, on which thread, and how many
// listings ran at once.
struct HeldServer {
    // Guards the fields below, which the test and the listing thread share.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<AudioDeviceDescription>> answers;
    // `released` counts the answers allowed so far and `answered` those given. `inside` is the
    // number of listings running now, and `mostInside` its highest value.
    int released = 0, answered = 0, inside = 0, mostInside = 0;
    std::vector<std::thread::id> threads;
    std::vector<AudioBackend> asked;
    bool destroyedWhileListing = false;

    // Waits until `count` listings have begun; false if they never do.
    bool waitForListings(int count)
    {
        std::unique_lock lock(mutex);
        // A listing moves from `inside` to `answered` under the mutex, so their sum is the number
        // of listings begun.
        return changed.wait_for(lock, std::chrono::milliseconds(test::patientMilliseconds),
                                [&] { return answered + inside >= count; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        // Counting permits, rather than setting a flag, means that a release given before a
        // listing starts waiting is not lost.
        ++released;
        changed.notify_all();
    }
};

// The state lives in a shared HeldServer because the manager owns and destroys this object, while
// the test still reads the records afterwards.
class HeldAudioSystem final : public AudioSystem {
public:
    explicit HeldAudioSystem(std::shared_ptr<HeldServer> server) : server_(std::move(server)) {}
    ~HeldAudioSystem() override
    {
        std::lock_guard lock(server_->mutex);
        // Remembers whether the owner destroyed the system while a listing was still using it.
        server_->destroyedWhileListing = server_->inside > 0;
    }
    std::optional<AudioDeviceList> devices(AudioBackend backend) override
    {
        std::unique_lock lock(server_->mutex);
        server_->threads.push_back(std::this_thread::get_id());
        server_->asked.push_back(backend);
        server_->mostInside = std::max(server_->mostInside, ++server_->inside);
        server_->changed.notify_all();
        // Waiting gives up the mutex, so the test can inspect and release meanwhile. With one
        // answer given, a second listing stays here until `released` reaches 2.
        server_->changed.wait(lock, [&] { return server_->released > server_->answered; });
        --server_->inside;
        ++server_->answered;
        // The test must queue an answer for each listing it releases, since taking the front of an
        // empty deque is undefined.
        auto answer = std::move(server_->answers.front());
        server_->answers.pop_front();
        server_->changed.notify_all();
        return AudioDeviceList{AudioBackend::jack, std::move(answer)};
    }

private:
    std::shared_ptr<HeldServer> server_;
};

class AudioDeviceManagerWorkerTest : public test::TemporaryFolderTest {
protected:
    std::unique_ptr<AudioDeviceManager> makeManager()
    {
        auto manager = std::make_unique<AudioDeviceManager>(
            defaults, std::make_unique<HeldAudioSystem>(server), AudioDeviceManager::ListingThread::worker);
        // Hands over a first list of one device, so the tests start from a known state without
        // using up a held listing.
        manager->applyList(AudioDeviceList{AudioBackend::jack, {deviceDescription("system", 2, 2, true)}});
        return manager;
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::shared_ptr<HeldServer> server = std::make_shared<HeldServer>();
};

TEST_F(AudioDeviceManagerWorkerTest, AListingHoldsUpNoCallerAndItsListsArriveInOrderOnTheMainThread)
{
    const auto manager = makeManager();
    std::vector<std::size_t> listed;
    std::vector<bool> onMainThread;
    // Connected without a context object, the lambda runs on whichever thread emits the signal, so
    // it records where the manager announces its lists.
    QObject::connect(manager.get(), &AudioDeviceManager::devicesChanged, [&] {
        listed.push_back(manager->availableDevices().size());
        onMainThread.push_back(QThread::currentThread() == qApp->thread());
    });
    server->answers = {{deviceDescription("system", 2, 2, true), deviceDescription("Bass Interface", 8, 6)},
                       {deviceDescription("system", 2, 2, true)}};

    // The server answers only once the caller has moved on: a caller waiting for it would
    // never get here.
    manager->refreshDevices();
    ASSERT_TRUE(server->waitForListings(1));
    // Asked twice more while the server is held: one listing follows, the later request's.
    manager->setStreamBackend(AudioBackend::pulse);
    manager->refreshDevices();
    manager->setStreamBackend(AudioBackend::alsa);
    manager->refreshDevices();
    EXPECT_EQ(manager->availableDevices().size(), 1u);

    server->release();
    // This thread is blocked here, so the worker must begin the second listing by itself. The
    // first list must be queued by then, since the events are processed just once before it is
    // checked.
    ASSERT_TRUE(server->waitForListings(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(listed, std::vector<std::size_t>{2});
    server->release();
    // The spy may be made after the release: the list is delivered on this thread, which handles
    // no events until the wait.
    QSignalSpy changed(manager.get(), &AudioDeviceManager::devicesChanged);
    ASSERT_TRUE(changed.wait(test::patientMilliseconds));
    EXPECT_EQ(listed, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(onMainThread, (std::vector<bool>{true, true}));
    std::lock_guard lock(server->mutex);
    EXPECT_EQ(server->asked, (std::vector{AudioBackend::automatic, AudioBackend::alsa}));
    EXPECT_EQ(server->mostInside, 1);
    EXPECT_NE(server->threads.front(), std::this_thread::get_id());
}

TEST_F(AudioDeviceManagerWorkerTest, QuittingDuringAListingWaitsForItAndDropsItsList)
{
    auto manager = makeManager();
    QSignalSpy changed(manager.get(), &AudioDeviceManager::devicesChanged);
    server->answers = {{deviceDescription("Bass Interface", 8, 6)}};
    manager->refreshDevices();
    ASSERT_TRUE(server->waitForListings(1));
    // The server answers only after the quit has begun.
    std::atomic<bool> quitting = false;
    // Destroying the manager blocks this thread until the listing ends, so another thread has to
    // release the server. Releasing it from here would have to come before the destruction, and
    // nothing would be running during the quit.
    std::thread answer([&] {
        while (!quitting)
            std::this_thread::yield();
        server->release();
    });
    quitting = true;
    manager.reset();
    answer.join();
    // Gives a list that was wrongly left in the queue its chance to arrive before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    std::lock_guard lock(server->mutex);
    // The listing ran to its end, and the system was destroyed only after that.
    EXPECT_EQ(server->answered, 1);
    EXPECT_FALSE(server->destroyedWhileListing);
}

} // namespace
} // namespace qv
