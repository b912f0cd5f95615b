/*
 * Checks the harmonic and formal reading of a song: chord quality, key, cadence roles, form,
 * phrases and turnarounds. Apart from the chord table and the empty song, the tests write a short
 * chart as text, turn it into played bars and analyse these, with or without a given key. Keys and
 * chord roots are pitch classes counted in semitones from C, so 9 is A and 11 is B.
 */
#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Quality = SongAnalysis::Quality;
using Role = SongAnalysis::Role;
using Form = SongAnalysis::Form;

// Parsing and unfolding come before the analysis, so an index into `bars` counts bars as played,
// not as written.
std::vector<PlayedBar> played(std::string_view text)
{
    return unfold(std::get<ChordChart>(parseChartText(text, "", Meter::fourFour))).bars;
}

TEST(SongAnalysisTest, ClassifiesChordsByThirdFifthAndSeventh)
{
    struct ClassifyCase {
        const char* symbol;
        std::optional<std::pair<int, Quality>> result;
    };
    // The root comes from the chord and not from the bass: "C7/E" gives 0. Chords without a third,
    // such as "Gsus2" and "C5", count as major, and a seventh keeps "G7sus4" dominant. "Hm7" gives
    // no result, since H is not read as a root.
    const ClassifyCase cases[] = {
        {"C7/E", std::pair{0, Quality::dominant}},
        {"Bm7b5", std::pair{11, Quality::halfDiminished}},
        {"Bdim", std::pair{11, Quality::diminished}},
        {"Bdim7", std::pair{11, Quality::diminished}},
        {"Caug", std::pair{0, Quality::augmented}},
        {"G7sus4", std::pair{7, Quality::dominant}},
        {"Gsus2", std::pair{7, Quality::major}},
        {"C5", std::pair{0, Quality::major}},
        {"Ebm", std::pair{3, Quality::minor}},
        {"Fmaj7", std::pair{5, Quality::major}},
        {"N.C.", std::nullopt},
        {"n.c.", std::nullopt},
        {"Hm7", std::nullopt},
    };
    for (const auto& [symbol, result] : cases) {
        EXPECT_EQ(SongAnalysis::classify(symbol), result) << symbol;
    }
}

TEST(SongAnalysisTest, EmptyAndChordlessSongsTakeTheGivenKey)
{
    const SongAnalysis empty = SongAnalysis::analyze({}, std::nullopt);
    // With neither chords nor a given key the result is C major, and asking for a bar of an empty
    // song gives a null pointer.
    EXPECT_EQ(empty.key, SongKey(0, false));
    EXPECT_EQ(empty.form, Form::other);
    EXPECT_EQ(empty.bar(3), nullptr);

    const SongAnalysis stops = SongAnalysis::analyze(played("N.C. | % | N.C."), SongKey(9, true));
    EXPECT_EQ(stops.key, SongKey(9, true));
    EXPECT_TRUE(stops.bars[0].stop);
    EXPECT_TRUE(stops.bars[0].chords.empty());
    // Pitch classes wrap round at 12 in both directions: -3 becomes 9, which is A, and 15 becomes
    // 3, which is Eb.
    EXPECT_EQ(SongKey(-3, true).description(), "A-");
    EXPECT_EQ(SongKey(15, false).description(), "Eb");
}

TEST(SongAnalysisTest, FindsTheKeyAndTheCadenceRoles)
{
    const SongAnalysis analysis = SongAnalysis::analyze(played("| Dm7 | G7 | Cmaj7 | Cmaj7 |"), std::nullopt);
    EXPECT_EQ(analysis.key, SongKey(0, false));
    EXPECT_EQ(analysis.bars[0].chords[0].role, Role::two);
    EXPECT_EQ(analysis.bars[1].chords[0].role, Role::five);
    EXPECT_EQ(analysis.bars[2].chords[0].role, Role::resolution);
    // The degree is the distance from the key in semitones, so G in C major is 7, not 5.
    EXPECT_EQ(analysis.bars[1].chords[0].degree, 7);

    // The song is taken as a loop: G7 in the last bar finds its resolution in the C of the first.
    const SongAnalysis cycle = SongAnalysis::analyze(played("| C | F | G7 |"), std::nullopt);
    EXPECT_EQ(cycle.bars[2].chords[0].role, Role::five);
    EXPECT_EQ(cycle.bars[0].chords[0].role, Role::resolution);

    // Db7 lies a semitone above C, a tritone from the usual G7, and Abm7 stands to it as a two
    // chord to its five.
    const SongAnalysis sub = SongAnalysis::analyze(played("| Abm7 | Db7 | C |"), std::nullopt);
    EXPECT_EQ(sub.bars[1].chords[0].role, Role::tritoneSub);
    EXPECT_EQ(sub.bars[0].chords[0].role, Role::two);

    // A dominant with no other chord to resolve to gets no role.
    EXPECT_EQ(SongAnalysis::analyze(played("| G7 |"), std::nullopt).bars[0].chords[0].role, Role::none);
}

TEST(SongAnalysisTest, AGivenKeyWeighsInTheSearch)
{
    // The same two bars give A minor or E minor, depending only on the key passed in.
    const auto bars = played("| Am | C |");
    EXPECT_EQ(SongAnalysis::analyze(bars, SongKey(9, true)).key, SongKey(9, true));
    EXPECT_EQ(SongAnalysis::analyze(bars, SongKey(4, true)).key, SongKey(4, true));
}

TEST(SongAnalysisTest, RecognisesTheTwelveBarBluesAndAaba)
{
    const std::string blues = "| C7 | F7 | C7 | C7 | F7 | F7 | C7 | C7 | G7 | F7 | C7 | G7 |";
    const SongAnalysis analysis = SongAnalysis::analyze(played(blues), SongKey(0, false));
    EXPECT_EQ(analysis.form, Form::blues12);
    EXPECT_EQ(analysis.bars[11].phraseLength, 4);
    // One more bar makes thirteen, which is enough to lose the blues form.
    EXPECT_EQ(SongAnalysis::analyze(played(blues + " C7 |"), SongKey(0, false)).form, Form::other);

    // Section names match loosely here: "A%20section" counts as an A and "b" as a B. "A1" and "A2"
    // do not count as repeats of A, and a fifth section after AABA rules the form out.
    EXPECT_EQ(SongAnalysis::analyze(played("[A] C | [A%20section] C | [b] F | [A] C"), std::nullopt).form,
              Form::aaba);
    EXPECT_EQ(SongAnalysis::analyze(played("[A1] C | [A2] C | [B] F | [A] C"), std::nullopt).form,
              Form::other);
    EXPECT_EQ(SongAnalysis::analyze(played("[A] C | [A] C | [B] F | [A] C | [C] G"), std::nullopt).form,
              Form::other);
}

TEST(SongAnalysisTest, DividesSectionsIntoPhrases)
{
    // Builds one section of `length` equal bars, so that only its length can decide the division.
    // The length of a phrase is read once, at the bar where `phraseBar` is 0.
    const auto phrases = [](int length) {
        std::string text = "[A] C";
        for (int bar = 1; bar < length; ++bar) {
            text += " | C";
        }
        const SongAnalysis analysis = SongAnalysis::analyze(played(text), std::nullopt);
        std::vector<std::int64_t> lengths;
        for (const auto& bar : analysis.bars) {
            if (bar.phraseBar == 0) {
                lengths.push_back(bar.phraseLength);
            }
        }
        return lengths;
    };
    using Lengths = std::vector<std::int64_t>;
    // Sixteen and 24 bars divide into eights, but 8 and 20 into fours. A remainder forms a shorter
    // last phrase, as 10 gives 4, 4 and 2, so the lengths always add up to the section.
    EXPECT_EQ(phrases(8), (Lengths{4, 4}));
    EXPECT_EQ(phrases(16), (Lengths{8, 8}));
    EXPECT_EQ(phrases(20), (Lengths{4, 4, 4, 4, 4}));
    EXPECT_EQ(phrases(24), (Lengths{8, 8, 8}));
    EXPECT_EQ(phrases(10), (Lengths{4, 4, 2}));
    EXPECT_EQ(phrases(3), (Lengths{3}));
}

TEST(SongAnalysisTest, MarksTurnaroundsBeforeSectionsAndAtTheEnd)
{
    const SongAnalysis analysis =
        SongAnalysis::analyze(played("[A] C | G7 | [B] F | C | [C] Dm | % | [D] C | N.C."), std::nullopt);
    std::vector<bool> turnarounds;
    for (const auto& bar : analysis.bars) {
        turnarounds.push_back(bar.turnaround);
    }
    // Bars 1, 3 and 5 each stand before a new section, yet bar 3, a plain C, is not marked. The
    // last bar is marked although it has no chord.
    EXPECT_EQ(turnarounds, (std::vector<bool>{false, true, false, false, false, true, false, true}));
    // Bar numbers wrap round the eight bars, so 9 leads to index 1. Comparing addresses shows that
    // the result points into `bars` and is not a copy.
    EXPECT_EQ(analysis.bar(9), &analysis.bars[1]);
}

} // namespace
} // namespace qv
