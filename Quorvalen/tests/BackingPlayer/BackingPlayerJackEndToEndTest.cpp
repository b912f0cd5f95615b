#include "Audio/AudioFixtures.h"
#include "Audio/JackRecorder.h"
#include "JackServer.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "BackingPlayer/BackingPlayer.h"

#include "QuorvalenBacking/Keys/RhodesSynth.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

// A kick of a low decaying tone.
class ToneKickKit final : public DrumKitSource {
public:
    void beginRender(bool) override {}
    void endRender() override {}
    std::shared_ptr<const Stem> processedSample(const DrumHit&, const DrumTone&, double sampleRate) override
    {
        auto kick = Stem::silence(static_cast<std::int64_t>(0.2 * sampleRate));
        for (std::size_t i = 0; i < kick.left.size(); ++i)
            kick.left[i] = kick.right[i] =
                static_cast<float>(0.8 * std::exp(-static_cast<double>(i) / (0.05 * sampleRate))
                                   * std::sin(2 * M_PI * 60 * static_cast<double>(i) / sampleRate));
        return std::make_shared<const Stem>(std::move(kick));
    }
};

// Two bars of 1 s (4/4 at 240 bpm): a kick on every beat and an A4 on the electric piano
// through the first bar, after a bar of count-in clicks.
ArrangedParts oneChordSong()
{
    ArrangedParts parts;
    parts.tempo = 240;
    parts.style.id = "popBallad";
    parts.style.kind = StyleKind::popBallad;
    parts.sound.room = RoomKind::dry;
    parts.songStart = 1920;
    parts.endTick = 1920 * 3;
    parts.barStarts = {1920, 3840};
    for (std::int64_t beat = 0; beat < 12; ++beat)
        parts.drums.push_back(DrumHit::struck(beat * 480, 36, DrumVoice::kick, 110));
    parts.comping.push_back({1920, 1800, {69}, 110, "A", {}, {}});
    return parts;
}

class BackingPlayerJackEndToEnd : public test::TemporaryFolderTest {
public:
    void TestBody() override;
};

// Exists only in the CTest entry labelled "audio" (ctest -L audio), which sets
// QV_AUDIO_END_TO_END and runs it alone.
[[maybe_unused]] const bool backingPlayerEndToEndRegistered = [] {
    if (std::getenv("QV_AUDIO_END_TO_END")) {
        testing::RegisterTest("BackingPlayerJackEndToEnd", "PlaysALoopingBackingTrackThroughTheRealHost",
                              nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new BackingPlayerJackEndToEnd; });
    }
    return true;
}();

// Needs jackd; starts its own server, renders a backing at the server's rate, loops it and
// records the host's output.
void BackingPlayerJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 256)) << server.failure();

    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    AudioDeviceManager devices(defaults, makeMachineAudioSystem());
    AudioHostService host(devices);
    ASSERT_TRUE(host.ensureStarted());
    const double rate = host.host().sampleRate();

    ToneKickKit kit;
    RhodesSynth keys;
    const PreparedBacking backing =
        BackingRenderer::render(oneChordSong(), {&kit, &keys}, rate, BackingMix::standard(), nullptr);
    BackingPlayer player(host.host());
    player.load(backing);
    test::JackRecorder recorder("backing-recorder", static_cast<std::size_t>(rate * 10));
    ASSERT_TRUE(recorder.isOpen());
    ASSERT_TRUE(recorder.connectFrom("Quorvalen"));
    ASSERT_TRUE(player.play(0, true, 0.1));
    // A count-in bar and two passes of the two-bar loop, counted from the first sound heard.
    const auto second = static_cast<std::size_t>(rate); // one bar
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto sofar = recorder.recording();
            return test::firstLoudFrame(sofar, 0, 1e-3f) + 5 * second < sofar.size();
        },
        30000));
    player.stop();
    const auto recording = recorder.recording();
    const auto heard = test::firstLoudFrame(recording, 0, 1e-3f);
    // The first bar of each pass holds the A4 on top of the kicks; the second only kicks.
    for (const std::size_t pass : {std::size_t{1}, std::size_t{3}}) {
        const std::size_t bar = heard + pass * second;
        EXPECT_GT(test::toneMagnitude(recording, rate, 440.0, bar + second / 10, bar + second / 2), 0.01)
            << pass;
        EXPECT_LT(test::toneMagnitude(recording, rate, 440.0, bar + second + second / 4,
                                      bar + 2 * second - second / 10),
                  0.005)
            << pass;
    }
    host.stop();
}

} // namespace
} // namespace qv
