#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/BackingResources.h"

#include "Arrangement/ArrangerFixtures.h"
#include "Render/StyleRenderCharts.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using BackingRenderer::Group;
using test::renderedAgainChart;
using test::styleRenderChart;

// Between them the styles play every group in the song rendered again, so that what each
// group's instruments keep between renders is checked.
TEST(StyleRender, theStylesTogetherPlayEveryGroupOfTheSongRenderedAgain)
{
    std::vector<bool> covered(BackingRenderer::groupCount, false);
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        const ArrangedParts parts = ArrangedParts::of(
            test::arranged(test::chartOf(renderedAgainChart), style.id, test::standardOptions()));
        for (const Group group : BackingRenderer::allGroups) {
            if (parts.plays(group))
                covered[static_cast<std::size_t>(index(group))] = true;
        }
    }
    EXPECT_EQ(covered, std::vector<bool>(BackingRenderer::groupCount, true));
}

// Without the folder nothing opens, the drums' absence is reported, and the rest still
// renders rather than failing.
TEST(StyleRender, aMissingFolderIsReportedAndNeverFatal)
{
    const auto instruments = BackingInstruments::open(std::nullopt, BackingResources::Keys::organ);
    EXPECT_EQ(instruments->missing(), std::vector<std::string>{"Backing"});
    const ArrangedParts parts =
        ArrangedParts::of(test::arranged(test::chartOf("| C | F |"), "rock", test::standardOptions()));
    const auto outcome = BackingRenderer::renderArrangement(parts, instruments->sources(), 44100,
                                                            BackingMix::standard(), nullptr);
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
