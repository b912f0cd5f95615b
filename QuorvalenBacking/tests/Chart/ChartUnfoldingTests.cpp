/*
 * Checks how a written chart becomes the list of bars actually played. Unfolding follows repeats,
 * endings, jumps and an optional form, and each played bar keeps the index of its written bar
 * along with the chord, section and energy in force at that moment. The tests mostly compare those
 * indices with an expected order. Others cover the length limit with its truncated flag, and the
 * state that passes from one played bar to the next.
 */
#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::parsedChart;

// Reduces the result to written bar indices counted from 0, so an expected order can be given as a
// plain list.
std::vector<std::int64_t> sources(const UnfoldedChart& unfolded)
{
    std::vector<std::int64_t> indices;
    for (const PlayedBar& bar : unfolded.bars) {
        indices.push_back(bar.source);
    }
    return indices;
}

TEST(ChartUnfoldingTest, FollowsRepeatsEndingsAndJumps)
{
    struct OrderCase {
        const char* text;
        std::vector<std::int64_t> played;
    };
    // In "|: A |1. B :| 2. C |" the second pass skips ending 1, giving 0, 1, 0, 2. After a jump,
    // repeats are not taken again and the last ending is used: "|: A |1. B :| 2. C D.C. |"
    // finishes with 0, 2. Fine stops the music just for the "al Fine" jump; a plain D.C. plays
    // through it.
    const OrderCase cases[] = {
        {"| A | B |", {0, 1}},
        {"|: A | B :|", {0, 1, 0, 1}},
        {"|: A | B :|3", {0, 1, 0, 1, 0, 1}},
        // A finished repeat starts afresh when a later one goes back over it.
        {"|: A | B :| C :|", {0, 1, 0, 1, 2, 0, 1, 0, 1, 2}},
        {"|: A |1. B :| 2. C |", {0, 1, 0, 2}},
        {"| A | B Fine | C D.C.al.Fine |", {0, 1, 2, 0, 1}},
        {"| A | B Fine | C D.C. |", {0, 1, 2, 0, 1, 2}},
        {"| A | Segno B | C ToCoda | D D.S.al.Coda | Coda E |", {0, 1, 2, 3, 1, 2, 4}},
        {"|: A :| B D.C.", {0, 0, 1, 0, 1}},
        {"|: A |1. B :| 2. C D.C. |", {0, 1, 0, 2, 0, 2}},
        {"|: A |1. B :| 2. C :|3 3. D |", {0, 1, 0, 2, 0, 2, 0, 3}},
        {"|: A |1. B :| 2. C :| 3. D |", {0, 1, 0, 2, 0, 2}},
        {"| A | B :|", {0, 1, 0, 1}},
        {"| A |: B :|", {0, 1, 1}},
    };
    for (const auto& [text, played] : cases) {
        const UnfoldedChart unfolded = unfold(parsedChart(text));
        EXPECT_EQ(sources(unfolded), played) << text;
        EXPECT_FALSE(unfolded.truncated) << text;
    }
}

TEST(ChartUnfoldingTest, DalSegnoWithoutSegnoGoesToTheRegionStart)
{
    // The region is bars 1 and 2, as the end index 3 is excluded. With no segno in the chart, the
    // jump returns to bar 1, where the region starts, and not to bar 0.
    ChordChart chart = parsedChart("| A | B | C |");
    chart.bars[2].jump = ChartJump::dalSegno;
    EXPECT_EQ(playOrder(chart, 1, 3, 100).indices, (std::vector<std::int64_t>{1, 2, 1, 2}));
}

TEST(ChartUnfoldingTest, PlaysTheFormSectionBySection)
{
    ChordChart chart = parsedChart("[A] C | G | [B] F | C");
    // A name without a matching section adds no bars, so the order ends after the second A.
    // Unlabelled bars belong to the label before them, which is why A plays bars 0 and 1.
    chart.form = std::vector<std::string>{"A", "B", "A", "Missing"};
    const UnfoldedChart unfolded = unfold(chart);
    EXPECT_EQ(sources(unfolded), (std::vector<std::int64_t>{0, 1, 2, 3, 0, 1}));
    std::vector<bool> enters;
    for (const PlayedBar& bar : unfolded.bars) {
        enters.push_back(bar.entersSection);
    }
    // The flag is set again on each entry of the form, including the return to A.
    EXPECT_EQ(enters, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(ChartUnfoldingTest, FormNamesMatchLabelsWrittenWithCombiningMarks)
{
    ChordChart chart = parsedChart("[\u00E9t\u00E9] C | G | [Hiver] F | C");
    // The label uses a single accented character and the form uses "e" plus a combining accent;
    // the two match once composed. Dropping the accent, as in "ete" below, makes a different name
    // that validation refuses.
    chart.form = std::vector<std::string>{"Hiver", "e\u0301te\u0301"};
    EXPECT_FALSE(chart.validate());
    EXPECT_EQ(sources(unfold(chart)), (std::vector<std::int64_t>{2, 3, 0, 1}));
    chart.form = std::vector<std::string>{"ete"};
    EXPECT_TRUE(chart.validate());
}

TEST(ChartUnfoldingTest, CutsAtTheLimit)
{
    const ChordChart three = parsedChart("| A | B | C |");
    EXPECT_EQ(unfold(three, 2).bars.size(), 2U);
    EXPECT_TRUE(unfold(three, 2).truncated);
    // A chart that fits the limit exactly counts as complete.
    EXPECT_FALSE(unfold(three, 3).truncated);
    EXPECT_TRUE(unfold(three, 0).truncated);
    EXPECT_TRUE(unfold(three, 0).bars.empty());
    EXPECT_EQ(unfold(ChordChart{}), UnfoldedChart{});

    ChordChart withForm = parsedChart("[A] A | B | C");
    withForm.form = std::vector<std::string>{"A"};
    // With a form, reaching the limit of 3 is reported as truncated, unlike the plain three-bar
    // chart above.
    EXPECT_TRUE(unfold(withForm, 3).truncated);
    EXPECT_EQ(unfold(parsedChart("|: A :|1000"), playedBarLimit).bars.size(), 1000U);
    // Two bars played 9999 times would make 19998, so unfolding stops at playedBarLimit.
    const UnfoldedChart endless = unfold(parsedChart("|: A | B :|9999"));
    EXPECT_EQ(endless.bars.size(), static_cast<std::size_t>(playedBarLimit));
    EXPECT_TRUE(endless.truncated);
}

TEST(ChartUnfoldingTest, CarriesTheSoundingChordInPlayingOrder)
{
    // The sounding chord fills the beats before a bar's first own chord: ". F" becomes C on 0 and
    // F on 1, and the empty bar after it starts with F.
    const UnfoldedChart unfolded = unfold(parsedChart("| C | % | . F | % |"));
    std::vector<std::string> bars;
    for (const PlayedBar& bar : unfolded.bars) {
        bars.push_back(test::describe({ChartBar{bar.chords}}));
    }
    EXPECT_EQ(bars, (std::vector<std::string>{"C@0", "C@0", "C@0 F@1", "F@0"}));

    // Chords carry over in playing order, not written order. The first bar is empty on the first
    // pass, but on the second it follows G and takes over that chord.
    const UnfoldedChart repeated = unfold(parsedChart("|: % | C | G :|"));
    EXPECT_TRUE(repeated.bars[0].chords.empty());
    EXPECT_EQ(repeated.bars[3].chords, (std::vector<ChartChord>{{0, "G"}}));
    EXPECT_TRUE(unfold(parsedChart("% | C")).bars[0].chords.empty());
    EXPECT_EQ(unfold(parsedChart("N.C. | %")).bars[1].chords, (std::vector<ChartChord>{{0, "N.C."}}));
}

TEST(ChartUnfoldingTest, CarriesSectionStateEnergyAndCrash)
{
    // A label such as Verse or Chorus suggests an energy that lasts until the next section, and an
    // explicit "full" overrides it. The Bridge is back at normal, so the settings of the second
    // Verse do not leak into it.
    const UnfoldedChart unfolded =
        unfold(parsedChart("C | [Verse] C | C | [Chorus%202] C | [Verse:full,crash] C | [Bridge] C Crash"));
    std::vector<SectionEnergy> energies;
    for (const PlayedBar& bar : unfolded.bars) {
        energies.push_back(bar.energy);
    }
    EXPECT_EQ(energies,
              (std::vector<SectionEnergy>{SectionEnergy::normal, SectionEnergy::soft, SectionEnergy::soft,
                                          SectionEnergy::full, SectionEnergy::full, SectionEnergy::normal}));
    EXPECT_TRUE(unfolded.bars[0].entersSection);
    EXPECT_FALSE(unfolded.bars[0].section);
    EXPECT_FALSE(unfolded.bars[2].section);
    // The crash in the section settings and the crash mark on a bar are separate values: bar 4 has
    // just the first, bar 5 has the mark.
    EXPECT_TRUE(unfolded.bars[4].drums.crash);
    EXPECT_FALSE(unfolded.bars[4].crash);
    EXPECT_TRUE(unfolded.bars[5].crash);
}

TEST(ChartUnfoldingTest, PlayedBarsAnswerForEachInstrument)
{
    // An instrument without settings, like strings, plays at the soft energy of the Verse. Guitar
    // has its own energy, and keys still report the section's even though they are off.
    const UnfoldedChart unfolded =
        unfold(parsedChart("[Verse:keys=off,guitar=full,drums=off,brass=riffs] C"));
    const PlayedBar& bar = unfolded.bars[0];
    EXPECT_FALSE(bar.isPlaying(SectionInstrument::keys));
    EXPECT_FALSE(bar.isPlaying(SectionInstrument::drums));
    EXPECT_TRUE(bar.isPlaying(SectionInstrument::strings));
    EXPECT_EQ(bar.play(SectionInstrument::brass), "riffs");
    EXPECT_EQ(bar.instrumentEnergy(SectionInstrument::guitar), SectionEnergy::full);
    EXPECT_EQ(bar.instrumentEnergy(SectionInstrument::keys), SectionEnergy::soft);
    EXPECT_EQ(bar.instrumentEnergy(SectionInstrument::strings), SectionEnergy::soft);
}

} // namespace
} // namespace qv
