/*
 * Runs the bar-by-bar comping patterns over ranges of bar numbers, and checks the blues tests
 * against small hand-made charts. A pattern may choose differently from bar to bar, so the loops
 * assert rules that hold whichever figure comes up, such as where strokes end and how loud they
 * are. The bossa keys depend on the bar before, so that test hands each pick to the next call and
 * must visit the bars in order.
 */
#include "QuorvalenBacking/Guitar/CompingIdioms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace qv {
namespace {

using namespace CompingIdioms;

ArrangedBar idiomBar(std::vector<ChartChord> chords, Meter meter = Meter::fourFour)
{
    ArrangedBar bar;
    bar.meter = meter;
    bar.chords = std::move(chords);
    return bar;
}

TEST(CompingIdiomsTest, BossaKeysPicksRestsAndPushes)
{
    // The value -1 stands for no pick, both before the first bar and after a bar of rest. Two
    // neighbouring bars may therefore both rest, and the repeat check applies just when the bar
    // before had a pick.
    int previous = -1;
    for (std::int64_t bar = 0; bar < 40; ++bar) {
        const BossaKeys keys = bossaKeysBar(bar, std::nullopt, previous, bar == 0, bar % 3 == 0);
        if (bar > 0 && previous >= 0) {
            EXPECT_NE(keys.pick, previous) << bar;
        }
        if (bar % 3 == 0) {
            // A pushed bar ends with a chord on 3.5 that rings for 1.4 beats, to 4.9 and so across
            // the bar line. Whatever comes before it has to stop by 3.4.
            EXPECT_EQ(keys.hits.back(), (CompHit{3.5, 1.4, 0.46}));
            for (std::size_t i = 0; i + 1 < keys.hits.size(); ++i) {
                EXPECT_LE(keys.hits[i].beat + keys.hits[i].length, 3.4 + 1e-12);
            }
        }
        previous = keys.pick;
    }
    SongAnalysis::Bar phraseEnd;
    phraseEnd.phraseBar = 3;
    phraseEnd.phraseLength = 4;
    // A resting bar still holds the push into the next one, so its hits are that single chord and
    // not an empty list.
    int rests = 0;
    for (std::int64_t bar = 0; bar < 40; ++bar) {
        const BossaKeys keys = bossaKeysBar(bar, phraseEnd, 0, false, true);
        if (keys.pick == -1) {
            ++rests;
            EXPECT_EQ(keys.hits, (std::vector<CompHit>{{3.5, 1.4, 0.46}}));
        }
    }
    EXPECT_GT(rests, 0);
}

TEST(CompingIdiomsTest, BossaGuitarFiguresSpanTwoBars)
{
    for (std::int64_t bar = 0; bar < 16; ++bar) {
        const auto hits = bossaGuitarBar(bar, std::nullopt, true);
        ASSERT_FALSE(hits.empty()) << bar;
        for (const GuitarHit& hit : hits) {
            EXPECT_LE(hit.length, 3.0);
            EXPECT_LT(hit.beat, 4);
            EXPECT_DOUBLE_EQ(hit.velocity, std::fmod(hit.beat, 1.0) == 0 ? 0.52 : 0.47);
        }
    }
    // At a phrase's last bar the anticipation adds the stroke on beat 3½.
    SongAnalysis::Bar last;
    last.phraseBar = 3;
    last.phraseLength = 4;
    const auto anticipated = bossaGuitarBar(7, last, true);
    EXPECT_DOUBLE_EQ(anticipated.back().beat, 3.5);
}

TEST(CompingIdiomsTest, ChaChaGuitarBarsStayInTheirBarAndOnTheirGrid)
{
    for (std::int64_t bar = 0; bar < 16; ++bar) {
        const auto hits = chaChaGuitarBar(bar, std::nullopt);
        ASSERT_GE(hits.size(), 5U) << bar;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            const GuitarHit& hit = hits[i];
            EXPECT_DOUBLE_EQ(std::fmod(hit.beat, 0.5), 0) << bar;
            EXPECT_LE(hit.beat + hit.length, 4 + 1e-12) << bar;
            if (i > 0) {
                EXPECT_GE(hit.beat, hits[i - 1].beat + hits[i - 1].length) << bar;
            }
        }
        // The cha-cha pair on four and its and is always there.
        const auto chaCha = chaChaGuitarBar(bar, std::nullopt);
        EXPECT_DOUBLE_EQ(chaCha[chaCha.size() - 2].beat, 3);
        EXPECT_DOUBLE_EQ(chaCha.back().beat, 3.5);
    }
}

TEST(CompingIdiomsTest, BluesBarsAndSongs)
{
    // The change to A7 counts as blues on beat 2 but not on beat 3. E7/B on beat 1 passes, being
    // the same chord as E7 over another bass.
    const struct {
        ArrangedBar bar;
        bool blues;
    } cases[] = {
        {idiomBar({{0, "E7"}, {2, "A7"}}), true},
        {idiomBar({{0, "E7"}, {3, "A7"}}), false},
        {idiomBar({{0, "E7/G#"}}), true},
        {idiomBar({{0, "N.C."}}), true},
        {idiomBar({}), false},
        {idiomBar({{0, "Em7"}}), false},
        {idiomBar({{0, "E7#9"}, {2, "E13"}}), true},
        {idiomBar({{0, "E7b9"}}), false},
        {idiomBar({{0, "E7"}}, Meter::threeFour), false},
        {idiomBar({{0, "E7"}, {1, "E7/B"}}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isBluesBar(c.bar), c.blues) << (c.bar.chords.empty() ? "" : c.bar.chords[0].symbol);
    }
    const ArrangedBar blues = idiomBar({{0, "A7"}});
    const ArrangedBar minor = idiomBar({{0, "Am7"}});
    // Three blues bars of five are enough and two are not, so the limit lies between 40 and 60
    // percent.
    EXPECT_TRUE(isBluesSong({blues, blues, blues, minor, minor}));
    EXPECT_FALSE(isBluesSong({blues, blues, minor, minor, minor}));
    EXPECT_FALSE(isBluesSong({idiomBar({{0, "A7"}}, Meter::threeFour)}));
    EXPECT_EQ(chordWithoutBass("/G"), "G");
    EXPECT_EQ(chordWithoutBass(""), "");
    EXPECT_EQ(chordWithoutBass("C7/E"), "C7");
    EXPECT_EQ(bluesShuffleBars()[1][1].direction, GuitarHit::Direction::up);
    EXPECT_EQ(bossaBassBars()[4].size(), 5U);
}

} // namespace
} // namespace qv
