#include "Audio/AudioFixtures.h"
#include "Audio/JackRecorder.h"
#include "JackServer.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "BackingPlayer/BackingPlayer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <variant>

namespace qv {
namespace {

class BackingStyleJackEndToEnd : public test::TemporaryFolderTest {
public:
    void TestBody() override;
};

// Exists only in the CTest entry labelled "audio" (ctest -L audio), which sets
// QV_AUDIO_END_TO_END and runs it alone.
[[maybe_unused]] const bool backingStyleEndToEndRegistered = [] {
    if (std::getenv("QV_AUDIO_END_TO_END")) {
        testing::RegisterTest("BackingStyleJackEndToEnd", "PlaysARenderedStyleThroughTheRealHost", nullptr,
                              nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new BackingStyleJackEndToEnd; });
    }
    return true;
}();

double recordedRms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

// Needs jackd and the rendered instruments: a fixture chart goes through the arranger and
// the renderer in the funk style with the real samples and room, and the player loops it
// through the host while a recorder listens.
void BackingStyleJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    const std::filesystem::path backing = QV_RENDERED_BACKING_DIR;
    if (!std::filesystem::exists(backing / ".rendered") || !std::filesystem::exists(backing / ".copied"))
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    const BackingStyle* style = nullptr;
    for (const BackingStyle& candidate : BackingStyle::builtIn()) {
        if (candidate.id == "funk")
            style = &candidate;
    }
    ASSERT_NE(style, nullptr);
    const auto take = BackingResources::readTake(backing, style->take);
    ASSERT_TRUE(take);
    const auto chart = parseChartText("| Am7 | D7 | Am7 | D7 |", "fixture", Meter::fourFour);
    ASSERT_TRUE(std::holds_alternative<ChordChart>(chart));
    BackingArrangement::Options options;
    options.humanize = Humanize::standard();
    const ArrangedParts parts = ArrangedParts::of(
        BackingArrangement::arrange(std::get<ChordChart>(chart), *style, style->takePerformance(*take),
                                    std::nullopt, options, style->nativeTempo));

    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 256)) << server.failure();
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    AudioDeviceManager devices(defaults, makeMachineAudioSystem());
    AudioHostService host(devices);
    ASSERT_TRUE(host.ensureStarted());
    const double rate = host.host().sampleRate();

    const auto instruments = BackingInstruments::open(backing, BackingInstruments::keysFor(parts));
    EXPECT_EQ(instruments->missing(), std::vector<std::string>{});
    const PreparedBacking prepared =
        BackingRenderer::render(parts, instruments->sources(), rate, BackingMix::standard(), nullptr);
    const auto loopFrames = static_cast<std::size_t>(prepared.loop.groups.front().frames());
    ASSERT_GT(loopFrames, 0U);
    BackingPlayer player(host.host());
    player.load(prepared);
    const auto seconds = static_cast<double>(loopFrames) / rate;
    test::JackRecorder recorder("backing-recorder", static_cast<std::size_t>(rate * (2 * seconds + 6)));
    ASSERT_TRUE(recorder.isOpen());
    ASSERT_TRUE(recorder.connectFrom("Quorvalen"));
    ASSERT_TRUE(player.play(0, true, 0.1));
    // Two loops from the first sound on, however long a loaded machine takes to play them; the
    // recorder holds them with seconds to spare.
    std::vector<float> recording;
    std::size_t heard = 0;
    const bool looped = QTest::qWaitFor(
        [&] {
            recording = recorder.recording();
            heard = test::firstLoudFrame(recording, 0, 1e-3f);
            return heard < recording.size() && recording.size() - heard >= 2 * loopFrames;
        },
        static_cast<int>(1000 * (20 * seconds + 60)));
    player.stop();
    ASSERT_TRUE(looped) << "the song did not play twice through the host";
    // Every second of the looped song sounds, and nothing clips on the way through the host.
    for (std::size_t from = heard;
         from + static_cast<std::size_t>(rate) < std::min(recording.size(), heard + 2 * loopFrames);
         from += static_cast<std::size_t>(rate))
        EXPECT_GT(recordedRms(recording, from, from + static_cast<std::size_t>(rate)), 0.01) << from / rate;
    float peak = 0;
    for (const float x : recording)
        peak = std::max(peak, std::abs(x));
    EXPECT_LE(peak, 1.0f);
    host.stop();
}

} // namespace
} // namespace qv
