#include "RenderFixtures.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Render/HeadBacking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace qv {
namespace {

constexpr double headRate = 4000;

// Eight bars of 2 s, no count-in, one kick per bar so that each bar is heard.
BackingArrangement eightBars()
{
    BackingArrangement song;
    song.sound.room = RoomKind::dry;
    song.endTick = 1920 * 8;
    for (std::int64_t bar = 0; bar < 8; ++bar) {
        song.bars.push_back({bar * 1920, Meter::fourFour, {}, bar});
        song.drums.push_back(
            DrumHit::struck(bar * 1920, 36, DrumVoice::kick, static_cast<std::uint8_t>(20 + bar * 10)));
    }
    return song;
}

TEST(HeadBackingTest, WholeBarsFromTheAskedBar)
{
    test::ClickKit kit;
    const BackingArrangement song = eightBars();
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
        const HeadBacking head = HeadBacking::render(song, c.fromBar, {&kit}, c.seconds, headRate);
        EXPECT_EQ(head.firstBar, c.firstBar) << c.fromBar;
        EXPECT_EQ(head.frames(), c.frames) << c.fromBar << " " << c.seconds;
        EXPECT_EQ(head.groups.size(), 7u);
        EXPECT_EQ(head.gains.size(), 7u);
    }
}

TEST(HeadBackingTest, HeadOfAShortSongHoldsItOnce)
{
    test::ClickKit kit;
    const BackingArrangement song = eightBars();
    const HeadBacking whole = HeadBacking::render(song, 0, {&kit}, 60, headRate);
    EXPECT_EQ(whole.frames(), 8 * 8000);
    // The wrapped bars follow the end: bar 0's kick right after bar 7.
    const HeadBacking wrapped = HeadBacking::render(song, 7, {&kit}, 4, headRate);
    EXPECT_GT(wrapped.groups[0].left[8000], wrapped.groups[0].left[8000 - 10]);
    EXPECT_EQ(wrapped.dropping(0), wrapped);
    EXPECT_EQ(wrapped.dropping(-5), wrapped);
    const HeadBacking later = wrapped.dropping(8000);
    EXPECT_EQ(later.frames(), wrapped.frames() - 8000);
    EXPECT_EQ(later.groups[0].right.size(), later.groups[0].left.size());
    EXPECT_EQ(later.gains, wrapped.gains);
    EXPECT_EQ(HeadBacking{}.frames(), 0);
}

// The kit passes over the song's hits before the head, the lead's too, at the head's ticks:
// its round robin then stands where the song's does when it reaches the head's first bar.
TEST(HeadBackingTest, TheKitPassesOverTheSongBeforeTheHead)
{
    test::ClickKit kit;
    BackingArrangement song = eightBars();
    DrumHit open = DrumHit::struck(3840 - 100, 46, DrumVoice::hatOpen, 90);
    open.chokeTick = 3840 + 200;
    song.drums.insert(song.drums.begin() + 2, open);
    (void)HeadBacking::render(song, 2, {&kit}, 4, headRate);
    // The song's render, then the lead's, which passes over what lies before the lead.
    EXPECT_EQ(kit.passed, (std::vector<std::vector<std::int64_t>>{{-3600, -1680, 140}, {-3600, -1680}}));
    kit.passed.clear();
    (void)HeadBacking::render(song, 0, {&kit}, 4, headRate);
    EXPECT_EQ(kit.passed, (std::vector<std::vector<std::int64_t>>{{}}));
}

std::vector<std::int64_t> ticksOf(const auto& events)
{
    std::vector<std::int64_t> ticks;
    for (const auto& event : events)
        ticks.push_back(event.tick);
    return ticks;
}

// What a head renders of bars 2 and 3 with an eighth's lead: the arrangement's excerpt over the
// window [3600, 7680), its levels and ranges cut to it, with the song before it to go through.
TEST(ArrangedPartsTest, AnExcerptsPartsCarryTheSongBeforeIt)
{
    constexpr auto open = std::numeric_limits<std::int64_t>::max();
    BackingArrangement song = eightBars();
    DrumHit hat = DrumHit::struck(3840 - 100, 46, DrumVoice::hatOpen, 90);
    hat.chokeTick = 3840 + 200;
    song.drums.insert(song.drums.begin() + 2, hat);
    song.fastLeslie = {{0, 4000}, {6000, open}};
    song.driveSwitches = {{5000, open}};
    song.sectionLevels = {{0, 3600, BackingRenderer::Group::keys, -6},
                          {3000, 9000, BackingRenderer::Group::bass, -3}};
    song.countInNotes = {{0, 240, 81, 100}};
    for (const std::int64_t tick : {1000, 3700, 5000}) {
        GuitarStrum strum;
        strum.tick = tick;
        song.guitar.push_back(strum);
    }
    const ArrangedParts parts = ArrangedParts::ofExcerpt(song, 2, 4, 240);
    EXPECT_EQ(parts.songStart, 240);
    EXPECT_EQ(parts.endTick, 240 + 2 * 1920);
    EXPECT_EQ(parts.barStarts, (std::vector<std::int64_t>{240, 240 + 1920}));
    EXPECT_TRUE(parts.countInNotes.empty());
    // The hat in the lead, its choke moved along, and the kicks of bars 2 and 3.
    EXPECT_EQ(ticksOf(parts.drums), (std::vector<std::int64_t>{140, 240, 240 + 1920}));
    EXPECT_EQ(parts.drums[0].chokeTick, 440);
    EXPECT_EQ(ticksOf(parts.guitar), (std::vector<std::int64_t>{100, 1400}));
    // A level ending at the window's start is left out, one over it cut to it; an open drive
    // switch ends with the window.
    EXPECT_EQ(parts.sectionLevels, (std::vector<SectionLevel>{{0, 4080, BackingRenderer::Group::bass, -3}}));
    EXPECT_EQ(parts.driveSwitches, (std::vector<TickRange>{{1400, 4080}}));
    EXPECT_EQ(parts.fastLeslie, (std::vector<TickRange>{{0, 400}, {2400, 4080}}));

    // Where the excerpt starts in the song, and what the song plays before it: the hits before
    // its first bar, the lead's hat included, the strums and the rotor's ranges before its start.
    EXPECT_EQ(parts.sliceTick, 3600);
    EXPECT_EQ(ticksOf(parts.drumsPassed), (std::vector<std::int64_t>{-3600, -1680, 140}));
    EXPECT_EQ(ticksOf(parts.guitarPassed), (std::vector<std::int64_t>{1000 - 3600}));
    EXPECT_EQ(parts.fastLesliePassed, (std::vector<TickRange>{{-3600, 0}}));

    // From the song's start, with no lead, nothing is passed.
    const ArrangedParts fromStart = ArrangedParts::ofExcerpt(song, 0, 2, 0);
    EXPECT_EQ(fromStart.sliceTick, 0);
    EXPECT_TRUE(fromStart.drumsPassed.empty());
    EXPECT_TRUE(fromStart.guitarPassed.empty());
    EXPECT_TRUE(fromStart.fastLesliePassed.empty());
}

} // namespace
} // namespace qv
