#include "Audio/AudioFixtures.h"
#include "ScorePlayerFixtures.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/JackRecorder.h"
#include "JackServer.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/ScorePlayer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <jack/jack.h>

#include <QTest>

#include <atomic>
#include <cstdlib>

namespace qv {
namespace {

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
    ASSERT_TRUE(server.start(48000, 256)) << server.failure();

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
    test::JackRecorder recorder("score-recorder");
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
