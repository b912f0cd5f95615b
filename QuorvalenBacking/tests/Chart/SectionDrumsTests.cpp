/*
 * Exercises the per-section settings struct through its setters, its equality and default checks,
 * and a round trip through JSON. Most cases start from a default-constructed SectionDrums, change
 * it and then compare the whole struct, so leftovers such as an empty map show up as inequality.
 * Two free functions are checked beside it: one derives an energy from a section label, the other
 * lists the plays an instrument offers.
 */
#include "QuorvalenBacking/Chart/ChartJson.h"
#include "QuorvalenBacking/Chart/SectionDrums.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv {
namespace {

TEST(SectionDrumsTest, DrumsTacetIsStoredAsFeelOff)
{
    // With feel off, part() reports tacet for the drums even though the map entry says full, so
    // feel takes precedence over the map.
    SectionDrums settings;
    settings.parts = std::map<std::string, SectionPart>{{"drums", SectionPart::full}};
    settings.feel = DrumFeel::off;
    EXPECT_EQ(settings.part(SectionInstrument::drums), SectionPart::tacet);

    SectionDrums edited;
    // Silencing the drums is written to feel and leaves the map unset. Choosing full afterwards
    // has to bring feel back to normal as well as add the map entry, because an off feel would
    // still win when the part is read.
    edited.setPart(SectionPart::tacet, SectionInstrument::drums);
    EXPECT_EQ(edited.feel, DrumFeel::off);
    EXPECT_FALSE(edited.parts);
    edited.setPart(SectionPart::full, SectionInstrument::drums);
    EXPECT_EQ(edited.feel, DrumFeel::normal);
    EXPECT_EQ(edited.parts, (std::map<std::string, SectionPart>{{"drums", SectionPart::full}}));
    edited.setPart(std::nullopt, SectionInstrument::drums);
    EXPECT_EQ(edited, SectionDrums{});

    SectionDrums keys;
    keys.setPart(SectionPart::tacet, SectionInstrument::keys);
    // In JSON a tacet part is spelled "off"; the word "tacet" itself is refused when read, as the
    // last test shows.
    EXPECT_EQ(toJson(keys)["parts"]["keys"], "off");
}

TEST(SectionDrumsTest, SettersDropEmptyMaps)
{
    SectionDrums settings;
    settings.setLevel(-4, SectionInstrument::guitar);
    // A level of 0 removes the entry, and removing the last entry resets the optional map itself.
    // Without that, the struct would hold an empty map and no longer equal a default one.
    settings.setLevel(0, SectionInstrument::guitar);
    EXPECT_FALSE(settings.levels);
    // Negative zero compares equal to zero, so it must not leave an entry behind either.
    settings.setLevel(-0.0, SectionInstrument::keys);
    EXPECT_FALSE(settings.levels);
    settings.setPlay("riffs", SectionInstrument::brass);
    EXPECT_EQ(settings.play(SectionInstrument::brass), "riffs");
    settings.setPlay(std::nullopt, SectionInstrument::brass);
    EXPECT_FALSE(settings.plays);
    settings.setSchool("auto", SectionInstrument::keys);
    settings.setSchool(std::nullopt, SectionInstrument::keys);
    EXPECT_EQ(settings, SectionDrums{});
}

TEST(SectionDrumsTest, DefaultAndSoundSettings)
{
    SectionDrums emptyParts;
    // isDefault() and equality differ here: an empty map counts as default, but is not equal to an
    // unset one.
    emptyParts.parts = std::map<std::string, SectionPart>{};
    EXPECT_TRUE(emptyParts.isDefault());
    EXPECT_NE(emptyParts, SectionDrums{});

    SectionDrums noPercussion;
    // An empty percussion list is a setting in its own right, distinct from an unset list, so it
    // counts as non-default and as a sound setting for percussion alone.
    noPercussion.percussion = std::vector<std::string>{};
    EXPECT_FALSE(noPercussion.isDefault());
    EXPECT_TRUE(noPercussion.hasSoundSettings(SectionInstrument::percussion));
    EXPECT_FALSE(noPercussion.hasSoundSettings(SectionInstrument::keys));

    SectionDrums brass;
    brass.formation = "trio";
    EXPECT_TRUE(brass.hasSoundSettings(SectionInstrument::brass));
    brass.setLevel(2, SectionInstrument::strings);
    EXPECT_TRUE(brass.hasSoundSettings(SectionInstrument::strings));
}

TEST(SectionDrumsTest, DefaultEnergyComesFromTheLabelsFirstWord)
{
    // The word is matched whole and with its case. Leading spaces are skipped, but "PreChorus"
    // does not count as "Chorus", and a lower-case "verse", a blank label and a missing label all
    // give normal.
    EXPECT_EQ(defaultEnergy(std::nullopt), SectionEnergy::normal);
    EXPECT_EQ(defaultEnergy("Verse 2"), SectionEnergy::soft);
    EXPECT_EQ(defaultEnergy("   Chorus"), SectionEnergy::full);
    EXPECT_EQ(defaultEnergy("PreChorus"), SectionEnergy::normal);
    EXPECT_EQ(defaultEnergy("verse"), SectionEnergy::normal);
    EXPECT_EQ(defaultEnergy("  "), SectionEnergy::normal);
}

TEST(SectionDrumsTest, PlayChoicesListDrumVersionsOnce)
{
    const auto drums = playChoices(SectionInstrument::drums);
    EXPECT_EQ(drums.front(), "rock");
    EXPECT_EQ(std::set<std::string>(drums.begin(), drums.end()).size(), drums.size());
    for (const char* version :
         {"skate", "twoBeat", "train", "hipHop", "neoSoul", "chaCha", "punk", "halfTime"}) {
        EXPECT_NE(std::find(drums.begin(), drums.end(), version), drums.end()) << version;
    }
    EXPECT_EQ(drums.size(), 24U);
    EXPECT_EQ(playChoices(SectionInstrument::guitar),
              (std::vector<std::string>{"open", "palmMute", "arpeggio"}));
}

TEST(SectionDrumsTest, JsonKeepsEveryFieldAndRefusesUnknownValues)
{
    SectionDrums settings{DrumFeel::doubleTime, true, SectionEnergy::soft};
    settings.setPart(SectionPart::soft, SectionInstrument::keys);
    settings.setPlay("arpeggio", SectionInstrument::guitar);
    settings.drive = true;
    settings.setLevel(-2.5, SectionInstrument::brass);
    settings.setSchool("gospel", SectionInstrument::keys);
    settings.formation = "trio";
    settings.percussion = std::vector<std::string>{};
    settings.percussionDensity = "rich";
    EXPECT_EQ(sectionDrumsFromJson(toJson(settings)), settings);
    // Unset optional fields are left out of the JSON, while feel and crash are written even at
    // their defaults.
    EXPECT_EQ(toJson(SectionDrums{}), nlohmann::json::parse(R"({"feel":"normal","crash":false})"));
    // A null energy reads as unset and the unknown key "x" is ignored. Strictness applies to
    // values and required keys, not to extra keys.
    EXPECT_EQ(
        sectionDrumsFromJson(nlohmann::json::parse(R"({"feel":"half","crash":false,"energy":null,"x":1})")),
        SectionDrums{DrumFeel::half});

    // In order: a missing crash key, an unknown energy, a part spelled "tacet" rather than "off",
    // and an unknown feel.
    for (const char* text : {R"({"feel":"normal"})", R"({"feel":"normal","crash":false,"energy":"mid"})",
                             R"({"feel":"normal","crash":false,"parts":{"keys":"tacet"}})",
                             R"({"feel":"swing","crash":false})"}) {
        EXPECT_THROW(sectionDrumsFromJson(nlohmann::json::parse(text)), JsonReadError) << text;
    }
}

} // namespace
} // namespace qv
