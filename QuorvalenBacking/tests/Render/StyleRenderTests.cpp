#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {
namespace {

using BackingRenderer::Group;

// Two sections of four bars: enough for fills, comping changes and a section level.
constexpr std::string_view styleRenderChart = "| [A] C | Am | Dm7 G7 | C | [B] F | Fm6 | C/E A7 | Dm7 G7 |";

double stemRmsDecibels(const Stem& stem)
{
    double sum = 0;
    for (std::size_t i = 0; i < stem.left.size(); ++i)
        sum += static_cast<double>(stem.left[i]) * stem.left[i] + static_cast<double>(stem.right[i]) * stem.right[i];
    const double frames = static_cast<double>(std::max<std::size_t>(stem.left.size(), 1));
    return 10 * std::log10(sum / (2 * frames) + 1e-20);
}

// A chart goes through the arranger and the renderer with the real instruments and bass
// recordings of this build: every part the style plays sounds, the mix never clips, and a
// second render with fresh instruments gives the same samples.
TEST(StyleRender, everyStyleRendersItsPartsWithTheRealInstruments)
{
    const std::filesystem::path rendered = QV_RENDERED_BACKING_DIR;
    if (!std::filesystem::exists(rendered / ".rendered"))
        GTEST_SKIP() << "the backing instruments are not rendered (target backing-samples)";
    const auto bass = RecordedBass::open(BackingResources::bassFolder(rendered));
    ASSERT_TRUE(bass) << "the bass recordings are not rendered (target bass-samples)";
    const auto bassNote = RecordedBass::renderer(std::make_shared<const RecordedBass>(*bass));
    const ChordChart chart = test::chartOf(styleRenderChart);
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        SCOPED_TRACE(style.id);
        const ArrangedParts parts = ArrangedParts::of(test::arranged(chart, style.id, test::standardOptions()));
        const auto renderOnce = [&] {
            const auto instruments =
                BackingInstruments::open(rendered, BackingInstruments::keysFor(parts), bassNote);
            EXPECT_EQ(instruments->missing(), std::vector<std::string>{});
            return BackingRenderer::render(parts, instruments->sources(), 44100, BackingMix::standard(), nullptr);
        };
        const PreparedBacking backing = renderOnce();
        ASSERT_EQ(backing.loop.groups.size(), static_cast<std::size_t>(BackingRenderer::groupCount));
        std::string levels;
        for (const Group group : BackingRenderer::allGroups) {
            const Stem stem = backing.loop.groups[static_cast<std::size_t>(index(group))].copy();
            const double rms = stemRmsDecibels(stem);
            levels += std::string(BackingRenderer::groupName(group)) + " " + std::to_string(rms) + " dB  ";
            if (parts.plays(group)) {
                EXPECT_GT(rms, -50) << BackingRenderer::groupName(group);
            }
        }
        const Stem mix = backing.loop.mix(backing.gains);
        float peak = 0;
        for (std::size_t i = 0; i < mix.left.size(); ++i)
            peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
        std::printf("%-12s peak %.3f  %s\n", style.id.c_str(), static_cast<double>(peak), levels.c_str());
        EXPECT_TRUE(renderOnce() == backing);
    }
}

// Without the folder nothing opens, the drums' absence is reported, and the rest still
// renders rather than failing.
TEST(StyleRender, aMissingFolderIsReportedAndNeverFatal)
{
    const auto instruments = BackingInstruments::open(std::nullopt, BackingResources::Keys::organ);
    EXPECT_EQ(instruments->missing(), std::vector<std::string>{"Backing"});
    const ArrangedParts parts =
        ArrangedParts::of(test::arranged(test::chartOf("| C | F |"), "rock", test::standardOptions()));
    const auto outcome =
        BackingRenderer::renderArrangement(parts, instruments->sources(), 44100, BackingMix::standard(), nullptr);
    // Every group that plays in the rock song and has no instrument is named.
    EXPECT_EQ(outcome.missing, (std::vector<BackingRenderer::Group>{BackingRenderer::Group::drums,
                                                                     BackingRenderer::Group::keys,
                                                                     BackingRenderer::Group::guitar}));
    EXPECT_TRUE(outcome.backing);
}

// The renderer's record carries every part of the arrangement, bar by bar.
TEST(StyleRender, theRenderedPartsAreTheArrangement)
{
    BackingSound sound;
    sound.room = RoomKind::plate;
    auto options = test::standardOptions();
    options.sound = sound;
    const BackingArrangement arrangement = test::arranged(test::chartOf(styleRenderChart), "funk", options);
    EXPECT_EQ(arrangement.sound, sound);
    const ArrangedParts parts = ArrangedParts::of(arrangement);
    ASSERT_EQ(parts.barStarts.size(), arrangement.bars.size());
    for (std::size_t i = 0; i < parts.barStarts.size(); ++i)
        EXPECT_EQ(parts.barStarts[i], arrangement.bars[i].start);
    EXPECT_EQ(parts.sound, sound);
    EXPECT_EQ(parts.style, arrangement.style);
    EXPECT_EQ(parts.drums, arrangement.drums);
    EXPECT_EQ(parts.comping, arrangement.comping);
    EXPECT_EQ(parts.guitar, arrangement.guitar);
    EXPECT_EQ(parts.brass, arrangement.brass);
    EXPECT_EQ(parts.strings, arrangement.strings);
    EXPECT_FALSE(parts.brass.empty());
    EXPECT_EQ(parts.sectionLevels, arrangement.sectionLevels);
    EXPECT_EQ(parts.songStart, arrangement.songStart);
    EXPECT_EQ(parts.endTick, arrangement.endTick);
}

} // namespace
} // namespace qv
