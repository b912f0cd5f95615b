/*
 * Measures the sound each built-in style sends through the offline host once it is arranged,
 * rendered and loaded into a player. The fixture's left buffer keeps growing across passes, so
 * each measurement notes its size before playing and reads only what follows. A style is heard one
 * group at a time for a level, then with all groups together for a peak. The mutes stay as last
 * set, which makes the order of these passes matter.
 */
#include "Audio/OfflineAudioFixture.h"

#include "BackingPlayer/BackingPlayer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <variant>

namespace qv {
namespace {

using BackingRenderer::Group;

class BackingStyleOfflineTest : public test::OfflineAudioFixture {
protected:
    // The host's output over one pass of the loop with only `group` unmuted.
    double soloRmsDecibels(BackingPlayer& player, Group group)
    {
        // The mutes are still in place on return, so a caller that wants the full mix must lift
        // them.
        for (const Group other : BackingRenderer::allGroups)
            player.setMuted(other, other != group);
        const std::size_t from = left.size();
        const auto start = player.play(0, false, 0.01);
        EXPECT_TRUE(start);
        // The target is a time from the start of the whole recording, hence the addition of from.
        // The extra 0.01 * rate frames match the 0.01 given to play: 480 frames at a rate of
        // 48000.
        renderUntil((static_cast<double>(from + static_cast<std::size_t>(player.loopFrames())) + 0.01 * rate)
                    / rate);
        player.stop();
        double sum = 0;
        for (std::size_t i = from; i < left.size(); ++i)
            sum += static_cast<double>(left[i]) * left[i];
        // Ten times the logarithm of the mean square equals twenty times that of the RMS. The
        // 1e-20 turns pure silence into -200 dB instead of minus infinity, and the max avoids
        // dividing by zero when nothing was rendered.
        return 10
               * std::log10(sum / static_cast<double>(std::max<std::size_t>(left.size() - from, 1)) + 1e-20);
    }
};

// Every style arranges a fixture chart, renders it with the instruments and bass recordings
// of this build, and plays it through the offline host: each group the style plays is heard
// on its own, and nothing clips.
TEST_F(BackingStyleOfflineTest, EveryStylePlaysEveryGroupThroughTheHost)
{
    const std::filesystem::path backing = QV_RENDERED_BACKING_DIR;
    if (!std::filesystem::exists(backing / ".rendered") || !std::filesystem::exists(backing / ".copied"))
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    // Missing instruments skip the test, but once they are present, missing bass recordings fail
    // it.
    const auto bass = RecordedBass::open(BackingResources::bassFolder(backing));
    ASSERT_TRUE(bass) << "the bass recordings are not rendered (target bass-samples)";
    const auto bassNote = RecordedBass::renderer(std::make_shared<const RecordedBass>(*bass));
    const auto chart = parseChartText("| C | Am7 | Dm7 G7 | C |", "fixture", Meter::fourFour);
    ASSERT_TRUE(std::holds_alternative<ChordChart>(chart));
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        SCOPED_TRACE(style.id);
        const auto take = BackingResources::readTake(backing, style.take);
        ASSERT_TRUE(take);
        const ArrangedParts parts = ArrangedParts::of(
            BackingArrangement::arrange(std::get<ChordChart>(chart), style, style.takePerformance(*take),
                                        std::nullopt, BackingArrangement::Options{}, style.nativeTempo));
        const auto instruments =
            BackingInstruments::open(backing, BackingInstruments::keysFor(parts), bassNote);
        BackingPlayer player(hostService.host());
        player.load(
            BackingRenderer::render(parts, instruments->sources(), rate, BackingMix::standard(), nullptr));
        std::string heard;
        for (const Group group : BackingRenderer::allGroups) {
            // A group without a part would measure near -200 dB and fail the level check.
            if (!parts.plays(group))
                continue;
            const double level = soloRmsDecibels(player, group);
            heard += std::string(BackingRenderer::groupName(group)) + " " + std::to_string(std::lround(level))
                     + "  ";
            // Well above silence: the quietest group of any style, the reggae percussion, plays at
            // about −48 dB.
            EXPECT_GT(level, -60) << BackingRenderer::groupName(group);
        }
        // The last solo left a single group audible, so the peak of the full mix needs every mute
        // lifted first.
        for (const Group group : BackingRenderer::allGroups)
            player.setMuted(group, false);
        const std::size_t from = left.size();
        player.play(0, true, 0.01);
        renderUntil(
            static_cast<double>(from + static_cast<std::size_t>(player.countInFrames() + player.loopFrames()))
            / rate);
        player.stop();
        float peak = 0;
        for (std::size_t i = from; i < left.size(); ++i)
            peak = std::max(peak, std::abs(left[i]));
        // The lower bound keeps a nearly silent mix from passing the clipping check below.
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        std::printf("%-12s peak %.2f  %s\n", style.id.c_str(), static_cast<double>(peak), heard.c_str());
    }
}

} // namespace
} // namespace qv
