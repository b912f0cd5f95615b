/*
 * Holds the built-in catalogue of song templates to its promises. The first tests pin its order,
 * its ids and the few templates that differ in meter, keys or form, so a new or changed entry has
 * to be entered here as well. Another takes each template the whole way, from its text to a chart,
 * to the unfolded bars and to an arrangement, which shows that it can really be played. The rest
 * cover the choice by style, the initial template and charts that cannot be built.
 */
#include "Arrangement/ArrangerFixtures.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace qv {
namespace {

// Keeps the order of the templates, so positions in the result can be compared with the catalogue.
std::vector<std::string> ids(const std::vector<BackingTemplate>& templates)
{
    std::vector<std::string> result;
    for (const auto& t : templates) {
        result.push_back(t.id);
    }
    return result;
}

// The catalogue's order is what users see in lists, so it is tested by position. The 17 runs below
// add up to the 131 templates.
TEST(BackingTemplate, CatalogueOrderAndUniqueIds)
{
    const auto& all = BackingTemplate::all();
    ASSERT_EQ(all.size(), 131u);
    EXPECT_EQ(all.front().id, "popRock");
    EXPECT_EQ(all.back().id, "sambaTwoChords");
    std::set<std::string> unique;
    for (const auto& t : all) {
        // The insertion reports false when the id is already there, and the message then names the
        // duplicate.
        EXPECT_TRUE(unique.insert(t.id).second) << t.id;
    }
    // Styles come in runs of the catalogue's lists: rock, even eighths, blues, … samba.
    std::vector<std::pair<std::string, std::size_t>> runs;
    for (const auto& t : all) {
        // The even-eighths templates have the style rock and differ by their drum play, so the
        // style alone would merge them with the rock run into one of 18.
        const std::string group = t.drumPlay ? "even8" : t.style;
        // A run ends as soon as the group changes. A template put among those of another style
        // would therefore split a run and add entries to the list, even if the totals per style
        // stayed right.
        if (runs.empty() || runs.back().first != group) {
            runs.emplace_back(group, 0);
        }
        ++runs.back().second;
    }
    const std::vector<std::pair<std::string, std::size_t>> expected{
        {"rock", 11}, {"even8", 7},  {"blues", 11},    {"funk", 9},    {"bossa", 9},  {"jazz", 11},
        {"disco", 7}, {"soul", 7},   {"popBallad", 7}, {"neoSoul", 7}, {"hipHop", 7}, {"punk", 7},
        {"metal", 5}, {"chaCha", 7}, {"trainBeat", 7}, {"reggae", 6},  {"samba", 6}};
    EXPECT_EQ(runs, expected);
}

// Templates are in 4/4 unless they are gathered in one of the sets, which are then compared with
// the full list of exceptions. Both a stray template and a lost one show up.
TEST(BackingTemplate, MetersDrumPlaysKeysAndForms)
{
    std::set<std::string> compound;
    std::set<std::string> waltz;
    std::set<std::string> withoutForm;
    for (const auto& t : BackingTemplate::all()) {
        if (t.meter == Meter::twelveEight) {
            compound.insert(t.id);
        } else if (t.meter == Meter::threeFour) {
            waltz.insert(t.id);
        } else {
            EXPECT_EQ(t.meter, Meter::fourFour) << t.id;
        }
        // The two sides are compared as truth values, so the rule holds both ways: a template with
        // the even8 prefix must have a drum play, and no other may have one.
        EXPECT_EQ(t.drumPlay.has_value(), t.id.starts_with("even8")) << t.id;
        EXPECT_EQ(t.keys.has_value(), t.style == "metal") << t.id;
        if (t.keys) {
            EXPECT_EQ(*t.keys, BackingResources::Keys::organ);
        }
        if (!t.form) {
            withoutForm.insert(t.id);
        }
    }
    EXPECT_EQ(compound, (std::set<std::string>{"slowBlues", "minorBlues128"}));
    EXPECT_EQ(waltz, (std::set<std::string>{"jazzWaltz"}));
    EXPECT_EQ(withoutForm,
              (std::set<std::string>{"rockNRoll",      "blues12",         "shuffle",      "minorBlues",
                                     "jazzBlues",      "slowBlues",       "blues8",       "boogie",
                                     "minorBlues128",  "bluesBird",       "blues16",      "funkVamp",
                                     "bossa16",        "minorBossa",      "bossaTwoFive", "bossaCycle",
                                     "twoFiveOne",     "minorTwoFiveOne", "jazzWaltz",    "jazzCycle",
                                     "jazzTurnaround", "jazzBallad",      "jazzThirds",   "jazzTritone",
                                     "countryRagtime", "sambaSecondary"}));
}

// A template's text is only parsed when its chart is asked for, so a typing error in the catalogue
// would otherwise first appear when someone picks it.
TEST(BackingTemplate, EveryTemplateBuildsUnfoldsAndArranges)
{
    for (const auto& t : BackingTemplate::all()) {
        SCOPED_TRACE(t.id);
        const auto chart = t.chart();
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->tempo, t.tempo);
        EXPECT_FALSE(chart->bars.empty());
        if (t.form) {
            for (const auto& name : *t.form) {
                // Only the opening bracket is searched for with the name, so a section heading may
                // carry more after its name.
                EXPECT_NE(t.text.find("[" + name), std::string::npos) << name;
            }
        }
        const auto played = unfold(*chart).bars;
        // Unfolding writes repeats out, so the played bars can be more than the written ones but
        // never fewer.
        EXPECT_GE(played.size(), chart->bars.size());
        ASSERT_TRUE(BackingStyle::named(t.style));
        const auto arrangement = test::arranged(*chart, t.style, test::standardOptions(), t.tempo);
        // The arrangement must follow the unfolded bars and not the written ones, or repeats would
        // be lost in playing.
        EXPECT_EQ(arrangement.bars.size(), played.size());
        EXPECT_FALSE(arrangement.bass.empty());
        EXPECT_FALSE(arrangement.drums.empty());
    }
}

// Asking for rock also gives the even-eighths templates, as their style is rock: 11 + 7 = 18.
// Index 10 is the last of the first group and index 11 the first of the second.
TEST(BackingTemplate, ForStyleKeepsCatalogueOrderAndMatchesExactly)
{
    const auto rock = ids(BackingTemplate::forStyle("rock"));
    ASSERT_EQ(rock.size(), 18u);
    EXPECT_EQ(rock[10], "rockMinorEpic");
    EXPECT_EQ(rock[11], "even8OneFourFive");
    EXPECT_EQ(BackingTemplate::forStyle("trainBeat").size(), 7u);
    // The style must match exactly, case included, and an unknown one gives an empty list instead
    // of an error.
    EXPECT_TRUE(BackingTemplate::forStyle("Rock").empty());
    EXPECT_TRUE(BackingTemplate::forStyle("polka").empty());
}

TEST(BackingTemplate, InitialIsTheBluesInF)
{
    const auto& initial = BackingTemplate::initial();
    EXPECT_EQ(initial.id, "blues12");
    EXPECT_EQ(initial.style, "blues");
    EXPECT_EQ(initial.tempo, 120);
    EXPECT_EQ(initial.key, KeySignature(-1));
    EXPECT_EQ(initial.meter, Meter::fourFour);
    // With none of the optional fields set, the initial template relies on its style alone for
    // drums and keys.
    EXPECT_FALSE(initial.form || initial.drumPlay || initial.keys);
}

// A chart that cannot be built comes back empty and does not throw, so callers have to test it
// before use. Both a bad text and a form naming a section the text lacks lead there.
TEST(BackingTemplate, BrokenChartsAreLeftOutOfTheStyleMenuAndKeysCountForEquality)
{
    BackingTemplate broken = BackingTemplate::initial();
    broken.text = "| C | D.S.al.Fine |";
    EXPECT_FALSE(broken.chart());
    BackingTemplate unknownSection = BackingTemplate::initial();
    unknownSection.form = std::vector<std::string>{"Coda"};
    EXPECT_FALSE(unknownSection.chart());

    // The keys are the only change made to this copy, so the inequality can come from nothing
    // else.
    BackingTemplate withPiano = BackingTemplate::initial();
    withPiano.keys = BackingResources::Keys::piano;
    EXPECT_NE(withPiano, BackingTemplate::initial());
}

// An intro without drums is stored in the chart itself, on its first bar, as the feel off. That
// differs from a bar with no drum setting at all, which the second assertion rules out.
TEST(BackingTemplate, IntroSwitchedOffSilencesTheDrums)
{
    // The reference points into the catalogue, which the function returns by reference, so it
    // stays valid after this statement. The search result is used unchecked and relies on the id
    // being in the catalogue.
    const auto& ballad =
        *std::ranges::find(BackingTemplate::all(), std::string("balladFour"), &BackingTemplate::id);
    const auto chart = ballad.chart();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->bars.front().drums);
    EXPECT_EQ(chart->bars.front().drums->feel, DrumFeel::off);
}

} // namespace
} // namespace qv
