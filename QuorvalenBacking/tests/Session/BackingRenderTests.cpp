/*
 * Checks the plain data derived from an arrangement, with no audio involved: times in seconds,
 * bass notes with their bars, and the chart bar behind each played bar. It also pins down two
 * comparisons. Equality of BackingRequest reacts to a change in a single setting, while
 * RenderedNotes leaves out the parts that can change without new notes in the compared stems. Most
 * of the timing cases start from the same small arrangement and alter a field or two.
 */
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/RenderError.h"
#include "QuorvalenBacking/Session/RenderedNotes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

// std::get throws if the text does not parse, so a mistake in a test's chart fails that test at
// once.
ChordChart sessionChartOf(std::string_view text)
{
    return std::get<ChordChart>(parseChartText(text, "session", Meter::fourFour));
}

// 480 ticks a beat at 120 bpm: 960 ticks a second; one count-in bar, then four bars.
BackingArrangement fourBarArrangement()
{
    BackingArrangement arrangement;
    arrangement.division = 480;
    arrangement.tempo = 120;
    arrangement.songStart = 1920;
    arrangement.endTick = 9600;
    // Bar 0 is the count-in. A bar is 4 x 480 = 1920 ticks, or 2 seconds at this tempo.
    for (const std::int64_t start : {0, 1920, 3840, 5760, 7680})
        arrangement.bars.push_back({.start = start});
    arrangement.unreadSymbols = {"H7"};
    return arrangement;
}

TEST(SessionRenderTest, TimesAreSecondsFromTheSongStart)
{
    auto arrangement = fourBarArrangement();
    // Moved well past the last bar to show that the loop length follows the end tick and not the
    // bars: (17280 - 1920) / 960 = 16 seconds.
    arrangement.endTick = 17280;
    const auto render = BackingRender::make({}, arrangement, {}, true);
    EXPECT_DOUBLE_EQ(render.countInSeconds, 2.0);
    EXPECT_DOUBLE_EQ(render.loopSeconds, 16.0);
    // The count-in bar keeps its place with a negative time: (0 - 1920) / 960 = -2.
    EXPECT_EQ(render.barStarts, (std::vector<double>{-2, 0, 2, 4, 6}));
    EXPECT_EQ(render.unreadSymbols, std::vector<std::string>{"H7"});
    EXPECT_TRUE(render.hasBass);
}

TEST(SessionRenderTest, BassNotesSkipTheCountInAreOrderedAndKnowTheirBar)
{
    auto arrangement = fourBarArrangement();
    arrangement.bass = {
        {.tick = 5760, .duration = 480, .midi = 43, .velocity = 90}, // exactly on bar 3
        {.tick = 960, .duration = 480, .midi = 30, .velocity = 90},  // in the count-in: left out
        {.tick = 3839, .duration = 1, .midi = 40, .velocity = 90},   // played a hair early: bar 2
        {.tick = 7560, .duration = 120, .midi = 44, .velocity = 90}, // a sixteenth early: still bar 3
        {.tick = 1920, .duration = 960, .midi = 41, .velocity = 90},
        {.tick = 1920, .duration = 480, .midi = 42, .velocity = 90}, // same tick: arrangement order kept
    };
    const auto notes = BackingRender::make({}, arrangement, {}, false).bassNotes;
    // Start and end in seconds, key, and bar index with the count-in as bar 0. Tick 3839 lies one
    // tick before bar 2 and is counted to it; tick 7560 lies 120 ticks before bar 4 and stays in
    // bar 3.
    const std::vector<BassNoteTime> expected{
        {0, 1, 41, 1},
        {0, 0.5, 42, 1},
        {(3839.0 - 1920) / 960, 2, 40, 2},
        {4, 4.5, 43, 3},
        {(7560.0 - 1920) / 960, 6, 44, 3},
    };
    EXPECT_EQ(notes, expected);
}

TEST(SessionRenderTest, BarSourcesFollowThePlayedOrder)
{
    BackingRequest request;
    // Written bars C, F and G are 0, 1 and 2. The repeat plays the first two twice before G, hence
    // 0, 1, 0, 1, 2.
    request.chart = sessionChartOf("|: C | F :| G |");
    const auto render = BackingRender::make(request, fourBarArrangement(), {}, false);
    EXPECT_EQ(render.barSources, (std::vector<std::int64_t>{0, 1, 0, 1, 2}));
}

TEST(SessionRequestTest, EqualityDecidesWhetherARenderIsStillWanted)
{
    const BackingRequest base;
    const struct {
        const char* name;
        void (*change)(BackingRequest&);
        bool equal;
    } cases[] = {
        {"same", [](BackingRequest&) {}, true},
        {"tempo", [](BackingRequest& r) { r.tempo = 121; }, false},
        {"tempo not a number", [](BackingRequest& r) { r.tempo = std::numeric_limits<double>::quiet_NaN(); },
         false},
        {"empty scale map against none", [](BackingRequest& r) { r.bassScales = BassScales{}; }, false},
        {"guitar scales",
         [](BackingRequest& r) {
             r.guitarScales = BassScales{{"C7", {0, 4, 7, 10}}};
         },
         false},
        {"key present against absent", [](BackingRequest& r) { r.key = SongKey(5, false); }, false},
        {"keys instrument", [](BackingRequest& r) { r.keys = BackingResources::Keys::organ; }, false},
        {"count-in", [](BackingRequest& r) { r.countIn = BackingArrangement::CountIn::none; }, false},
        {"sound", [](BackingRequest& r) { r.sound.drumSeed += 1; }, false},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that a single change decides the result.
        auto changed = base;
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal) << c.name;
    }
    // NaN differs from itself, so such a request does not even equal its own copy. The table above
    // compares NaN with an ordinary tempo, which would differ anyway.
    auto nan = base;
    nan.tempo = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(nan == nan) << "a request with no tempo is never current";
}

TEST(SessionRenderTest, NotesIgnoreStringsPercussionAndLevels)
{
    auto a = fourBarArrangement();
    a.bass = {{.tick = 1920, .duration = 480, .midi = 41, .velocity = 90}};
    auto b = a;
    b.percussion.push_back({});
    b.sectionLevels.push_back({});
    b.fastLeslie.push_back({0, 10});
    EXPECT_EQ(RenderedNotes::of(a), RenderedNotes::of(b));
    // Moves one key from 41 to 43 on top of the ignored changes, which shows that the equality
    // above was not blind to notes.
    b.bass[0].midi = 43;
    EXPECT_NE(RenderedNotes::of(a), RenderedNotes::of(b));
    // Copied from a, not b, so the guitar drive is the sole difference.
    auto c = a;
    c.guitarDrive = true;
    EXPECT_NE(RenderedNotes::of(a), RenderedNotes::of(c));
    // A brass note is heard in the stems the swap replaces.
    auto d = a;
    d.brass.push_back({.tick = 1920, .duration = 480, .midi = 65});
    EXPECT_NE(RenderedNotes::of(a), RenderedNotes::of(d));
}

} // namespace
} // namespace qv
