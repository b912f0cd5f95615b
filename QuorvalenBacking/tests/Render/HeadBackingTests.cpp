#include "RenderFixtures.h"

#include "QuorvalenBacking/Render/HeadBacking.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace qv {
namespace {

constexpr double headRate = 4000;

// Eight bars of 2 s, no count-in, one kick per bar so that each bar is heard.
ArrangedParts eightBars()
{
    ArrangedParts parts;
    parts.sound.room = RoomKind::dry;
    parts.endTick = 1920 * 8;
    for (std::int64_t bar = 0; bar < 8; ++bar) {
        parts.barStarts.push_back(bar * 1920);
        parts.drums.push_back(
            DrumHit::struck(bar * 1920, 36, DrumVoice::kick, static_cast<std::uint8_t>(20 + bar * 10)));
    }
    return parts;
}

TEST(HeadBackingTest, WholeBarsFromTheAskedBar)
{
    test::ClickKit kit;
    const ArrangedParts parts = eightBars();
    const struct {
        std::int64_t fromBar;
        double seconds;
        std::int64_t firstBar;
        std::int64_t frames;
    } cases[] = {
        {4, 6, 4, 3 * 8000},  // bars 4, 5, 6: ends at the start of bar 7
        {4, 5, 4, 3 * 8000},  // whole bars
        {99, 6, 7, 3 * 8000}, // the last bar, then bars 0 and 1 (m = 2 is the first with 4 s)
        {-3, 6, 0, 3 * 8000}, // bar 0, and a negative bar never wraps
        {1, 30, 1, 8 * 8000}, // the song's end, then bar 0 alone
        {3, 30, 3, 8 * 8000}, // wraps no further than its own first bar
    };
    for (const auto& c : cases) {
        const HeadBacking head = HeadBacking::render(parts, c.fromBar, {&kit}, c.seconds, headRate);
        EXPECT_EQ(head.firstBar, c.firstBar) << c.fromBar;
        EXPECT_EQ(head.frames(), c.frames) << c.fromBar << " " << c.seconds;
        EXPECT_EQ(head.groups.size(), 7u);
        EXPECT_EQ(head.gains.size(), 7u);
    }
}

TEST(HeadBackingTest, HeadOfAShortSongHoldsItOnce)
{
    test::ClickKit kit;
    ArrangedParts parts = eightBars();
    const HeadBacking whole = HeadBacking::render(parts, 0, {&kit}, 60, headRate);
    EXPECT_EQ(whole.frames(), 8 * 8000);
    // The wrapped bars follow the end: bar 0's kick right after bar 7.
    const HeadBacking wrapped = HeadBacking::render(parts, 7, {&kit}, 4, headRate);
    EXPECT_GT(wrapped.groups[0].left[8000], wrapped.groups[0].left[8000 - 10]);
    EXPECT_EQ(wrapped.dropping(0), wrapped);
    EXPECT_EQ(wrapped.dropping(-5), wrapped);
    const HeadBacking later = wrapped.dropping(8000);
    EXPECT_EQ(later.frames(), wrapped.frames() - 8000);
    EXPECT_EQ(later.groups[0].right.size(), later.groups[0].left.size());
    EXPECT_EQ(later.gains, wrapped.gains);
    EXPECT_EQ(HeadBacking{}.frames(), 0);
}

TEST(ArrangedPartsTest, SliceKeepsItsBarsMovedToTheLead)
{
    ArrangedParts parts = eightBars();
    DrumHit open = DrumHit::struck(3840 - 100, 46, DrumVoice::hatOpen, 90);
    open.chokeTick = 3840 + 200;
    parts.drums.push_back(open);
    parts.fastLeslie = {{0, 4000}, {6000, std::numeric_limits<std::int64_t>::max()}};
    parts.sectionLevels = {{0, 1000, BackingRenderer::Group::keys, -6},
                           {3000, 9000, BackingRenderer::Group::bass, -3}};
    parts.countInNotes = {{0, 240, 81, 100}};
    for (const std::int64_t tick : {1000, 3700, 5000}) {
        GuitarStrum strum;
        strum.tick = tick;
        parts.guitar.push_back(strum);
    }
    const ArrangedParts slice = parts.slice(2, 4, 240);
    EXPECT_EQ(slice.songStart, 240);
    EXPECT_EQ(slice.endTick, 240 + 2 * 1920);
    EXPECT_EQ(slice.barStarts, (std::vector<std::int64_t>{240, 240 + 1920}));
    EXPECT_TRUE(slice.countInNotes.empty());
    // The kicks of bars 2 and 3, and the hat in the lead with its choke moved along.
    ASSERT_EQ(slice.drums.size(), 3u);
    EXPECT_EQ(slice.drums[0].tick, 240);
    EXPECT_EQ(slice.drums[2].tick, 140);
    EXPECT_EQ(slice.drums[2].chokeTick, 440);
    // What the song strikes before the slice's first bar, the lead's hat included, is passed
    // over by the kit in order, at the slice's ticks.
    std::vector<std::int64_t> passed;
    for (const DrumHit& hit : slice.drumsPassed)
        passed.push_back(hit.tick);
    EXPECT_EQ(passed, (std::vector<std::int64_t>{-3600, -1680, 140}));
    EXPECT_EQ(parts.slice(0, 2, 240).drumsPassed, std::vector<DrumHit>{});
    // The guitar goes through the strums before the lead, and plays the lead's.
    ASSERT_EQ(slice.guitarPassed.size(), 1u);
    EXPECT_EQ(slice.guitarPassed[0].tick, 1000 - 3600);
    ASSERT_EQ(slice.guitar.size(), 2u);
    EXPECT_EQ(slice.guitar[0].tick, 100);
    // The rotor's ranges before the slice stay, so that it turns there as in the whole song; the
    // slice knows where in the song it starts.
    EXPECT_EQ(slice.fastLeslie,
              (std::vector<TickRange>{{0 - 3600, 4000 - 3600},
                                      {6000 - 3600, std::numeric_limits<std::int64_t>::max()}}));
    EXPECT_EQ(slice.sliceTick, 3600);
    EXPECT_EQ(parts.slice(0, 8, 0).slice(2, 4, 240).sliceTick, 3600);
    ASSERT_EQ(slice.sectionLevels.size(), 1u);
    EXPECT_EQ(slice.sectionLevels[0].start, 3000 - 3600);
}

} // namespace
} // namespace qv
