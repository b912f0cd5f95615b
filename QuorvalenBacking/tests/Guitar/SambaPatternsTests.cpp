/*
 * Checks the samba rhythm tables and the rules that pick from them. Comping chooses a rhythm per
 * bar from its place in the phrase and the rhythm before it, which the caller has to carry from
 * bar to bar; an index below zero means a rest. Guitar hits need no such memory: two neighbouring
 * bars share one grid of 32 sixteenths, and the bar number alone decides which when there is no
 * analysis.
 */
#include "QuorvalenBacking/Guitar/SambaPatterns.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Sets only the fields that say where a bar stands in its phrase; the rest keep their defaults.
// phraseBar counts from 0, so bar 3 of 4 is the last.
SongAnalysis::Bar sambaPhrasePlace(std::int64_t phraseBar, std::int64_t phraseLength, bool turnaround = false)
{
    SongAnalysis::Bar bar;
    bar.phraseBar = phraseBar;
    bar.phraseLength = phraseLength;
    bar.turnaround = turnaround;
    return bar;
}

TEST(SambaPatterns, tablesHoldTheirRhythmsAndFigures)
{
    EXPECT_EQ(SambaPatterns::comping()[3],
              (std::vector<CompHit>{{0.5, 0.45, 0.58}, {2, 1, 0.62}, {3.5, 0.5, 0.6}}));
    // A grid covers two bars in sixteenths, 0 to 31, so 31 is the very last step: beat 3.75 of the
    // second bar.
    EXPECT_EQ(SambaPatterns::guitarGrids()[4].back(), 31);
    EXPECT_EQ(SambaPatterns::bassFigures()[2].back(), (SambaPatterns::BassFigureNote{3.5, 99, 0.45, 92}));
}

TEST(SambaPatterns, consecutiveCompedBarsNeverRepeatARhythm)
{
    // −1 means that no rhythm came before. `first` stays true until a bar has been comped, so
    // rests at the start do not count as a rhythm.
    int previous = -1;
    bool first = true;
    for (std::int64_t bar = 0; bar < 200; ++bar) {
        const SongAnalysis::Bar place = sambaPhrasePlace(bar % 4, 4);
        const auto choice = SambaPatterns::compingForBar(bar, &place, previous, first);
        if (choice.index >= 0) {
            // After a rest `previous` is −1, so any rhythm may follow; the rule binds only two
            // comped bars in a row.
            ASSERT_TRUE(first || choice.index != previous) << bar;
            ASSERT_EQ(choice.hits, SambaPatterns::comping()[static_cast<std::size_t>(choice.index)]);
            first = false;
        } else {
            EXPECT_TRUE(choice.hits.empty());
        }
        // A rest is passed on as well, which is what clears the memory for the next bar.
        previous = choice.index;
    }
}

TEST(SambaPatterns, onlyAPhrasesLastBarThatIsNoTurnaroundMayRest)
{
    struct Case {
        SongAnalysis::Bar place;
        bool mayRest;
    };
    // Covers the last bar of four, the same bar as a turnaround, a bar before the last, and a
    // phrase of one bar, whose only bar is also its last.
    const Case cases[] = {
        {sambaPhrasePlace(3, 4), true},
        {sambaPhrasePlace(3, 4, true), false},
        {sambaPhrasePlace(2, 4), false},
        {sambaPhrasePlace(0, 1), true},
    };
    for (const Case& c : cases) {
        int rests = 0;
        for (std::int64_t bar = 0; bar < 300; ++bar) {
            // No previous rhythm is given, so the count depends only on the bar number and its
            // place.
            rests += SambaPatterns::compingForBar(bar, &c.place, -1, true).index < 0 ? 1 : 0;
        }
        if (c.mayRest) {
            EXPECT_GT(rests, 60) << c.place.phraseBar; // about a third of 300
            EXPECT_LT(rests, 150) << c.place.phraseBar;
        } else {
            EXPECT_EQ(rests, 0) << c.place.phraseBar;
        }
    }
    // Without a known place in a phrase a bar is never left empty.
    for (std::int64_t bar = 0; bar < 100; ++bar) {
        EXPECT_GE(SambaPatterns::compingForBar(bar, nullptr, -1, true).index, 0);
    }
}

TEST(SambaPatterns, guitarBarsPlayTheHalvesOfTheirPhrasePairsGrid)
{
    // Without analysis bars 0–3 are one phrase: bars 0 and 1 play the two halves of one grid.
    const auto first = SambaPatterns::guitarHits(0, nullptr);
    const auto second = SambaPatterns::guitarHits(1, nullptr);
    std::vector<int> positions;
    for (const GuitarHit& hit : first) {
        // Quarter beats become sixteenth steps: beat 2.75 is step 11. Multiples of a quarter are
        // exact in binary, so the cast loses nothing.
        positions.push_back(static_cast<int>(hit.beat * 4));
    }
    for (const GuitarHit& hit : second) {
        // The second bar continues the grid at step 16, so the joined list can be compared with a
        // whole table entry.
        positions.push_back(16 + static_cast<int>(hit.beat * 4));
    }
    const auto& grids = SambaPatterns::guitarGrids();
    EXPECT_NE(std::find(grids.begin(), grids.end(), positions), grids.end());
    for (const GuitarHit& hit : first) {
        // Odd steps lie between the eighths and are played as upstrokes, a little louder: beat
        // 1.25 is step 5, up at 0.6, while beat 0.5 is step 2, down at 0.5.
        const bool odd = static_cast<int>(hit.beat * 4) % 2 == 1;
        EXPECT_EQ(hit.direction, odd ? GuitarHit::Direction::up : GuitarHit::Direction::down);
        EXPECT_DOUBLE_EQ(hit.velocity, odd ? 0.6 : 0.5);
        EXPECT_DOUBLE_EQ(hit.length, 0.22);
        EXPECT_EQ(hit.style, GuitarVoicer::Style::top);
    }
    // The same bar always gets the same hits.
    EXPECT_EQ(SambaPatterns::guitarHits(0, nullptr), first);
}

TEST(SambaPatterns, gridOneOpensItsPairOnTheOffbeats)
{
    // Find a phrase whose first grid is grid 1 and check the first bar's hits.
    for (std::int64_t start = 0; start < 400; start += 4) {
        const auto hits = SambaPatterns::guitarHits(start, nullptr);
        // Five hits with the first on beat 0.5 mark the grid looked for. The size is tested first,
        // so front() is not called on an empty bar.
        if (hits.size() == 5 && hits.front().beat == 0.5) {
            std::vector<double> beats;
            std::vector<GuitarHit::Direction> directions;
            for (const GuitarHit& hit : hits) {
                beats.push_back(hit.beat);
                directions.push_back(hit.direction);
            }
            using enum GuitarHit::Direction;
            // The hits fall on steps 2, 5, 8, 11 and 14, three sixteenths apart, so even and odd
            // steps alternate and the strokes go down, up, down, up, down.
            EXPECT_EQ(beats, (std::vector<double>{0.5, 1.25, 2, 2.75, 3.5}));
            EXPECT_EQ(directions, (std::vector<GuitarHit::Direction>{down, up, down, up, down}));
            // Leaves at the first match; the failure below is reached only when no phrase in the
            // range starts on this grid.
            return;
        }
    }
    FAIL() << "no phrase starts on grid 1";
}

} // namespace
} // namespace qv
