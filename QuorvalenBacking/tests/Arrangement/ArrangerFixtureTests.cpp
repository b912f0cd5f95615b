/*
 * Arranges whole charts and compares the results with committed references, with themselves on a
 * second run, and with excerpts cut from them. The fixture charts are multiplied by the built-in
 * styles and the variations, and each arrangement is checked for playability and then against its
 * reference line. The excerpt tests take an arrangement, or a small one built by hand, and work
 * out what the cut must hold from the ticks of the whole. The last test does the reference check
 * for a few corpus songs, when the corpora are present.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include "Arrangement/ArrangementHash.h"
#include "Arrangement/ArrangementReferences.h"
#include "Arrangement/ArrangerFixtures.h"
#include "Arrangement/CorpusSongs.h"
#include "Arrangement/PlayableArrangement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

namespace qv {
namespace {

// Every fixture chart arranged in every style must stay what it was when the references were
// made, and pass the checks every arrangement must pass. A reference line holds the case's
// name, a hash of every bar, event and range, the counts of bars and events, and a hash per bar
// that points a failure to the first bar that changed. To remake the references from the code
// as it is, run with QV_WRITE_REFERENCE_ARRANGEMENTS=1.

namespace fs = std::filesystem;

struct FixtureChart {
    const char* name;
    const char* text;
    Meter meter = Meter::fourFour;
};

// The references are compared in file order, so adding, moving or renaming a chart shifts or
// changes their lines. Tests below also pick charts by position: 1 is the song form, 5 the one
// with sections and levels.
const FixtureChart fixtureCharts[] = {
    {"blues", "[A] C7 | F7 | C7 | C7 | F7 | F7 | C7 | A7 | Dm7 | G7 | C7 A7 | Dm7 G7 |"},
    {"song form",
     "[Verse] Am | F | C | G | Am | F | C | G | [Chorus:full,crash] F | G | C | Am | F | G | C Break | C |"
     " [Bridge:half] Dm7 | G7 | Cmaj7 | A7 | Dm7 | G7 | C Stop | C |"},
    {"aaba",
     "[A] Cmaj7 Am7 | Dm7 G7 | Em7 A7 | Dm7 G7 | [B] Gm7 C7 | Fmaj7 | D7 | G7 | [A] Cmaj7 Am7 | Dm7 G7 |"},
    {"waltz", "Dm | Dm/C | Bm7b5 | E7 | Am | Am/G | F#m7b5 | B7 |", Meter::threeFour},
    {"meters", "| C | 3/4 F G | 5/4 Am . . D7 | 7/8 G . . . C | 6/8 Em . | 12/8 Am . D . | 2/4 C | 4/4 G7 |"},
    {"sections and levels",
     "[Intro:drums.vol=-6,keys=off] N.C. | N.C. | [A:double] Em7 | A7 | Dm7 | G7 | [B:off] Cmaj7 | Fmaj7 |"
     " [A] Xq9 | Hmaj | Em7 A7 | Dm7 G7 |"},
    {"compound", "Am . | Dm . | E7 . | Am . |", Meter::sixEight},
    {"guitar schools",
     "[A] C7 | F7 | C7 | C7 | [B:guitar.school=memphis] F7 | F7 | C7 | A7 | [C:guitar.school=rock] Dm7 | G7 |"
     " C7 A7 | Dm7 G7 |"},
};

struct Variation {
    const char* name;
    BackingArrangement::Options options;
};

std::vector<Variation> variations()
{
    BackingArrangement::Options plain = test::standardOptions();
    // The second variation starts as a copy of the first, so both share the standard humanizing
    // and differ only in count-in, ending and choruses. Tests below take it as `variations()[1]`.
    BackingArrangement::Options full = plain;
    full.countIn = BackingArrangement::CountIn::hiHat;
    full.ending = true;
    full.choruses = 2;
    return {{"plain", plain}, {"count-in, two choruses, ending", full}};
}

TEST(ArrangerFixtureTest, EveryFixtureChartInEveryStyleStaysAsItWas)
{
    // Without the variable the constructor reads the expected lines at once; with it, they stay
    // unread and the lines gathered by `check` are written in `finish`.
    test::ArrangementReferences references(fs::path(QV_TEST_DATA_DIR) / "ArrangementReferences.txt",
                                           "QV_WRITE_REFERENCE_ARRANGEMENTS");
    // Style, then chart, then variation is the order of the lines in the reference file. With
    // eight charts and two variations each style takes 16 lines, and swapping the loops would
    // compare cases with the wrong lines.
    for (const BackingStyle& style : BackingStyle::builtIn()) {
        for (const FixtureChart& fixture : fixtureCharts) {
            const ChordChart chart = test::chartOf(fixture.text, fixture.meter);
            for (const Variation& variation : variations()) {
                const std::string name = style.id + " / " + fixture.name + " / " + variation.name;
                SCOPED_TRACE(name);
                const auto arrangement = test::arranged(chart, style.id, variation.options);
                // The last argument is true only for charts whose text names a guitar school, here
                // the last one in the table.
                test::expectPlayable(arrangement, variation.options.ending,
                                     std::string_view(fixture.text).find("guitar.school")
                                         != std::string_view::npos);
                references.check(name, arrangement);
            }
        }
    }
    // This must come after the last case: it compares the number of lines, which catches
    // references left over at the end of the file, or writes the file and skips.
    references.finish();
}

TEST(ArrangerFixtureTest, TheSameCallGivesTheSameArrangementAlsoInTwoThreadsAtOnce)
{
    const ChordChart chart = test::chartOf(fixtureCharts[1].text);
    const auto options = variations()[1].options;
    for (const char* style : {"jazz", "funk", "samba", "rock", "blues"}) {
        // The second call catches state that one arrangement leaves behind for the next, the two
        // threads state that both use at once. This first call also loads the style inputs before
        // the threads start.
        const auto once = test::ArrangementHash(test::arranged(chart, style, options)).value();
        EXPECT_EQ(test::ArrangementHash(test::arranged(chart, style, options)).value(), once) << style;
        // Each thread writes only its own result, and both are read after the joins, so the test
        // itself has no race.
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::thread a([&] { first = test::ArrangementHash(test::arranged(chart, style, options)).value(); });
        std::thread b([&] { second = test::ArrangementHash(test::arranged(chart, style, options)).value(); });
        a.join();
        b.join();
        EXPECT_EQ(first, once) << style;
        EXPECT_EQ(second, once) << style;
    }
}

/// The events of `events` that start in [from, to), moved by −from.
template <typename Event>
std::vector<Event> shiftedWindow(const std::vector<Event>& events, std::int64_t from, std::int64_t to)
{
    std::vector<Event> kept;
    for (Event event : events) {
        // The end is exclusive, so an event on the following bar line belongs to the next bar.
        // Only the start decides: a note that rings past `to` is kept with its full length.
        if (event.tick >= from && event.tick < to) {
            event.tick -= from;
            kept.push_back(event);
        }
    }
    return kept;
}

TEST(ArrangerFixtureTest, AnExcerptHoldsTheArrangementOverItsBars)
{
    const auto whole = test::arranged(test::chartOf(fixtureCharts[5].text), "soul", variations()[1].options);
    // With no brass or strings the comparisons further down would hold for empty lists and prove
    // nothing.
    ASSERT_FALSE(whole.brass.empty());
    ASSERT_FALSE(whole.strings.empty());
    // Signed, because the cases ask for bars before the first one and the bar numbers are
    // subtracted.
    const auto n = static_cast<std::int64_t>(whole.bars.size());
    const std::int64_t half = whole.division / 2;
    // `first`, `end` and `lead` are what is asked for, `from` and `to` the bars expected after
    // clamping. A range wholly past the end gives the last bar, -3..1 gives bar 0, and the empty
    // 4..4 and the reversed 4..2 both give bar 4 alone.
    const struct {
        std::int64_t first;
        std::int64_t end;
        std::int64_t lead;
        std::int64_t from;
        std::int64_t to;
    } cases[] = {
        {0, 3, 0, 0, 3},    {2, 5, half, 2, 5}, {n + 4, n + 9, 0, n - 1, n},     {-3, 1, 0, 0, 1},
        {4, 4, half, 4, 5}, {4, 2, 0, 4, 5},    {n - 3, n + 10, half, n - 3, n},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.end << " lead " << c.lead);
        const auto cut = whole.excerpt(c.first, c.end, c.lead);
        // The lead widens the window to the left, so events shortly before the first bar come
        // along and that bar starts at `lead` in the cut, not at 0.
        const std::int64_t from = whole.bars[static_cast<std::size_t>(c.from)].start - c.lead;
        // No bar starts after the last one, so there the end of the arrangement closes the window.
        const std::int64_t to = c.to < n ? whole.bars[static_cast<std::size_t>(c.to)].start : whole.endTick;
        ASSERT_EQ(cut.bars.size(), static_cast<std::size_t>(c.to - c.from));
        EXPECT_EQ(cut.bars.front().start, c.lead);
        EXPECT_EQ(cut.bars.front().source, whole.bars[static_cast<std::size_t>(c.from)].source);
        EXPECT_EQ(cut.songStart, c.lead);
        EXPECT_EQ(cut.endTick, to - from);
        EXPECT_TRUE(cut.countInNotes.empty());
        EXPECT_EQ(cut.comping, shiftedWindow(whole.comping, from, to));
        EXPECT_EQ(cut.bass, shiftedWindow(whole.bass, from, to));
        EXPECT_EQ(cut.percussion, shiftedWindow(whole.percussion, from, to));
        EXPECT_EQ(cut.brass, shiftedWindow(whole.brass, from, to));
        EXPECT_EQ(cut.strings, shiftedWindow(whole.strings, from, to));
        // Drum hits can't be compared whole like the other events: `chokeTick` is a tick of its
        // own that the excerpt moves too, while `shiftedWindow` moves only `tick`.
        const auto hits = shiftedWindow(whole.drums, from, to);
        ASSERT_EQ(cut.drums.size(), hits.size());
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(cut.drums[i].tick, hits[i].tick);
            EXPECT_EQ(cut.drums[i].chokeTick.has_value(), hits[i].chokeTick.has_value());
            if (hits[i].chokeTick) {
                EXPECT_EQ(*cut.drums[i].chokeTick, *hits[i].chokeTick - from);
            }
        }
        for (const auto& level : cut.sectionLevels) {
            // A level range cut down to nothing has to be dropped, not kept with equal ends.
            EXPECT_LT(level.start, level.end);
            EXPECT_GE(level.start, 0);
            EXPECT_LE(level.end, cut.endTick);
        }
    }
}

TEST(ArrangerFixtureTest, ExcerptEdges)
{
    BackingArrangement a;
    a.endTick = 4000;
    a.bars = {{1000, Meter::fourFour, {}, 0}, {2000, Meter::fourFour, {}, 1}, {3000, Meter::fourFour, {}, 2}};
    a.countInNotes = {{0, 10, 60, 100}};
    a.drums = {
        DrumHit::struck(990, 42, DrumVoice::hatClosed, 90), DrumHit::struck(1000, 36, DrumVoice::kick, 100),
        DrumHit::struck(1880, 36, DrumVoice::kick, 100), DrumHit::struck(2000, 36, DrumVoice::kick, 100)};
    // The choke lies past the end of the arrangement, at 4000, to show below that it is moved but
    // not clamped.
    a.drums[0].chokeTick = 5000;
    a.sectionLevels = {{0, 1000, RenderGroup::keys, -6},
                       {2000, 3000, RenderGroup::drums, -3},
                       {0, 4000, RenderGroup::bass, -1}};
    a.fastLeslie = {{500, 1500}};
    // The window is 2000 to 3000. The keys level ends before it and goes, the bass level over the
    // whole song is cut to 0..1000, and the hit at 1880 is left out.
    const auto cut = a.excerpt(1, 2, 0);
    ASSERT_EQ(cut.drums.size(), 1U);
    EXPECT_EQ(cut.drums[0].tick, 0);
    EXPECT_EQ(cut.sectionLevels, (std::vector<BackingArrangement::SectionLevel>{
                                     {0, 1000, RenderGroup::drums, -3}, {0, 1000, RenderGroup::bass, -1}}));
    EXPECT_TRUE(cut.fastLeslie.empty());

    // Bar 0 with a lead of 120 covers 880 to 2000. The hit at 990 lands on 110, the one on the
    // next bar line at 2000 stays out, and the range 500..1500 is cut at 880 and becomes 0..620.
    const auto led = a.excerpt(0, 1, 120);
    ASSERT_EQ(led.drums.size(), 3U);
    EXPECT_EQ(led.drums[0].tick, 110);
    EXPECT_EQ(led.drums[0].chokeTick, 5000 - 880);
    EXPECT_EQ(led.fastLeslie, (std::vector<BackingArrangement::TickRange>{{0, 620}}));
    EXPECT_TRUE(led.countInNotes.empty());

    // With no bars there is nothing to lead into, so the song start stays 0 and does not become
    // 240.
    const BackingArrangement empty;
    EXPECT_EQ(empty.excerpt(0, 3, 240).songStart, 0);
}

// A few of the corpus songs in every style, against their lines of the corpus references: the
// whole corpus is checked by CorpusArrangementTest, which runs uninstrumented where this program
// runs under the sanitizers (a thousand arrangements take minutes there). Chosen once, short
// songs that reach what the corpus adds to the fixture charts: a bar of 2/4 in a 4/4 blues, a
// 12/8 blues with bars of 6/8, a 2/4 song of slash chords with bars of 4/4, and a pop song with
// rests (N.C.), slash chords, repeats, endings, a jump and a bar of 3/4.
TEST(ArrangerFixtureTest, SampledCorpusSongsArrangeInEveryStyleAsTheirReferencesHave)
{
    if (!fs::exists(test::corpusPlaylists())) {
        GTEST_SKIP() << "the shared corpora are not beside the project (" << test::corpusPlaylists() << ")";
    }
    const std::set<std::string> sample{"blues50.txt / Baby Please Don't Go",
                                       "blues50.txt / It's My Own Fault (Newport)",
                                       "blues50.txt / Hellhound On My Trail", "pop400.txt / ABC"};
    // `picked` finds each line by the case's name, so the sample needn't follow the order of the
    // file, and `finish` then makes no count of the lines.
    test::ArrangementReferences references(test::corpusReferences(), "QV_WRITE_REFERENCE_ARRANGEMENTS",
                                           test::ArrangementReferences::Cases::picked);
    std::size_t arranged = 0;
    for (const test::CorpusSong& song : test::corpusSongs()) {
        if (sample.contains(song.name)) {
            test::expectCorpusSongAsItWas(song, references);
            ++arranged;
        }
    }
    // Without this count, a song renamed in the corpus would silently drop out of the test.
    EXPECT_EQ(arranged, sample.size()) << "every sampled song is in the corpus";
    references.finish();
}

} // namespace
} // namespace qv
