/*
 * Checks who decides whether percussion plays and with what: the style, the song's settings, or
 * the section a bar belongs to. Bars are built with section wishes, turned into per-bar queries
 * together with a style and settings, and asked by index. Further tests cover the user's switches
 * for single instruments and the levels applied to finished notes. Words that name no known kit,
 * density or instrument are part of the input and must have a defined result.
 */
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Percussion/PercussionChoices.h"

#include "Percussion/PercussionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using I = PercussionInstrument;

PlayedBar sectionBar(SectionDrums drums, bool entersSection = false)
{
    PlayedBar bar;
    bar.drums = std::move(drums);
    bar.entersSection = entersSection;
    return bar;
}

// The part is filed under the key "percussion", which is where the queries look for it.
SectionDrums withPart(SectionPart part)
{
    SectionDrums drums;
    drums.parts = std::map<std::string, SectionPart>{{"percussion", part}};
    return drums;
}

TEST(PercussionChoicesTest, SectionsAskForPercussionAndTacetSilences)
{
    SectionDrums sober;
    sober.percussionDensity = "sober";
    SectionDrums wordy;
    wordy.percussionDensity = "lush";
    SectionDrums notAKit;
    notAKit.plays = std::map<std::string, std::string>{{"percussion", "polka"}};
    SectionDrums noNames;
    noNames.percussion = std::vector<std::string>{"Congas", "spoons"};
    // Later checks go by index: 0 asks nothing, 1 is sober, 2 tacet, 3 has an unknown density, 4
    // an unknown kit, 5 unknown names, 6 a full part.
    const std::vector<PlayedBar> bars{sectionBar({}),
                                      sectionBar(sober, true),
                                      sectionBar(withPart(SectionPart::tacet), true),
                                      sectionBar(wordy, true),
                                      sectionBar(notAKit),
                                      sectionBar(noNames, true),
                                      sectionBar(withPart(SectionPart::full))};
    const BackingStyle rock = test::styleNamed("rock");
    BackingSound settings;
    // Rock needs a section that asks, punk refuses even then, and bossa has percussion without
    // being asked.
    EXPECT_TRUE(percussionWanted(bars, rock, settings));
    EXPECT_FALSE(percussionWanted({sectionBar({})}, rock, settings));
    EXPECT_FALSE(percussionWanted(bars, test::styleNamed("punk"), settings));
    EXPECT_TRUE(percussionWanted({sectionBar({})}, test::styleNamed("bossa"), settings));

    // The switch is off for rock: only sections that ask play, never a tacet one.
    auto q = percussionBarQueries(bars, rock, settings);
    // Index 99 is past the last bar and follows the song's switch: false here, true once it is on.
    EXPECT_EQ((std::vector<bool>{q.plays(0), q.plays(1), q.plays(2), q.plays(3), q.plays(5), q.plays(6),
                                 q.plays(99)}),
              (std::vector<bool>{false, true, false, true, true, true, false}));
    // A list of names that are no instruments asks for percussion but allows none.
    EXPECT_FALSE(q.isRich(1));
    EXPECT_TRUE(q.isRich(3));
    EXPECT_EQ(q.energy(6), SectionEnergy::full);
    // Names are matched by case, so "Congas" does not count as congas.
    EXPECT_TRUE(q.instruments(5).empty());
    EXPECT_EQ(q.instruments(1), (PercussionInstrumentSet{I::shaker, I::tambourine}));
    // The first bar counts as entering a section although its flag is false; an index below 0 does
    // not.
    EXPECT_TRUE(q.entersSection(0));
    EXPECT_TRUE(q.entersSection(1));
    EXPECT_FALSE(q.entersSection(4));
    EXPECT_FALSE(q.entersSection(-1));

    // Switched on, every bar plays but the tacet one; a play that is no kit falls back to the
    // song's kit; the song's odd density word means rich.
    settings.percussion = true;
    settings.percussionKit = "samba";
    settings.percussionDensity = "lush";
    q = percussionBarQueries(bars, rock, settings);
    EXPECT_TRUE(q.plays(0));
    EXPECT_FALSE(q.plays(2));
    EXPECT_TRUE(q.plays(99));
    EXPECT_EQ(q.kit(4), PercussionKit::samba);
    EXPECT_TRUE(q.isRich(3));
    EXPECT_EQ(q.instruments(4), (PercussionInstrumentSet{I::shaker, I::agogo, I::tambourine, I::congas}));
    settings.percussionKit = "ballad";
    // Neither the section's word nor the song's names a kit now, so there is none to fall back on.
    EXPECT_EQ(percussionBarQueries(bars, rock, settings).kit(4), std::nullopt);
}

TEST(PercussionChoicesTest, UserSwitchesChangeTheKitsInstruments)
{
    BackingSound settings;
    // The switches edit the kit's set: congas go, cowbell comes in, and triangle is ignored
    // because it is no known instrument.
    settings.percussionOn =
        std::map<std::string, bool>{{"congas", false}, {"cowbell", true}, {"triangle", true}};
    EXPECT_EQ(settings.percussionInstruments(test::styleNamed("funk"), std::nullopt, std::nullopt),
              (PercussionInstrumentSet{I::shaker, I::tambourine, I::cowbell}));
    // A switch cannot bring percussion to a style that has none.
    EXPECT_TRUE(settings.percussionInstruments(test::styleNamed("punk"), std::nullopt, std::nullopt).empty());
    EXPECT_EQ(settings.switchedOnPercussion(), (PercussionInstrumentSet{I::cowbell}));
    // The kit passed in replaces rock's own, so the tambourine goes while the switched-on cowbell
    // stays.
    EXPECT_EQ(settings.percussionInstruments(test::styleNamed("rock"), PercussionKit::reggae, false),
              (PercussionInstrumentSet{I::shaker, I::cowbell}));
}

TEST(PercussionChoicesTest, LevelsLiftLowerOrSilenceAnInstrument)
{
    const std::vector<PercussionNote> notes{{0, I::shaker, 60, 80, 0},
                                            {10, I::congas, 60, 80, 4},
                                            {20, I::claves, 60, 80, 0},
                                            {30, I::bongos, 60, 80, 0},
                                            {40, I::cowbell, 60, 80, 0}};
    BackingSound settings;
    // Levels add to the note's own: 4 − 59.9 = −55.9. At −60 the note is removed instead, and NaN
    // counts as no change.
    settings.percussionLevels = std::map<std::string, double>{
        {"shaker", -60}, {"congas", -59.9}, {"claves", std::nan("")}, {"bongos", 3}};
    auto levelled = notes;
    applyPercussionLevels(levelled, settings);
    // Losing the shaker note shifts the rest down by one, so the cowbell, which has no entry and
    // must stay untouched, moves from index 4 to 3.
    ASSERT_EQ(levelled.size(), 4u);
    EXPECT_EQ(levelled[0].instrument, I::congas);
    EXPECT_NEAR(levelled[0].level, 4 - 59.9, 1e-9);
    EXPECT_EQ(levelled[1].level, 0);
    EXPECT_EQ(levelled[2].level, 3);
    EXPECT_EQ(levelled[3], notes[4]);
    // An empty map must act like no levels at all.
    settings.percussionLevels->clear();
    levelled = notes;
    applyPercussionLevels(levelled, settings);
    EXPECT_EQ(levelled, notes);
}

} // namespace
} // namespace qv
