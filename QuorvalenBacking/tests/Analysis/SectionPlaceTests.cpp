/*
 * Checks how a section's name and energy give its role, and how each played bar is placed within
 * its section. The role test is a table of direct calls; the place tests send chart text through
 * parsing and unfolding first, so they depend on those steps as well. Every chart is read in
 * four-four.
 */
#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SectionRoleTest, ComesFromTheFirstWordOrTheEnergy)
{
    struct RoleCase {
        std::optional<std::string> name;
        SectionEnergy energy;
        bool letters;
        SectionRole role;
    };
    const RoleCase cases[] = {
        {"Verse 2", SectionEnergy::full, false, SectionRole::verse},
        {"COUPLET", SectionEnergy::full, false, SectionRole::verse},
        {"verse:", SectionEnergy::full, false, SectionRole::chorus},
        {"Chorus", SectionEnergy::soft, false, SectionRole::chorus},
        {"Refrain final", SectionEnergy::soft, false, SectionRole::chorus},
        {"Hook", SectionEnergy::soft, false, SectionRole::chorus},
        {"HOO\u212A", SectionEnergy::soft, false, SectionRole::chorus},
        {"Pre-chorus", SectionEnergy::soft, false, SectionRole::verse},
        {"Bridge", SectionEnergy::soft, false, SectionRole::bridge},
        {"Pont", SectionEnergy::soft, false, SectionRole::bridge},
        {"Solo guitare", SectionEnergy::soft, false, SectionRole::bridge},
        {"B", SectionEnergy::normal, true, SectionRole::bridge},
        {"B", SectionEnergy::normal, false, SectionRole::chorus},
        {"A", SectionEnergy::soft, true, SectionRole::verse},
        {"Intro", SectionEnergy::soft, false, SectionRole::verse},
        {"Outro", SectionEnergy::full, false, SectionRole::chorus},
        {std::nullopt, SectionEnergy::normal, false, SectionRole::chorus},
        {"   ", SectionEnergy::soft, false, SectionRole::verse},
    };
    for (const auto& [name, energy, letters, role] : cases) {
        // A case without a name has no text to print, so the failure message shows a substitute.
        EXPECT_EQ(sectionRoleFromName(name, energy, letters), role) << name.value_or("(none)");
    }
}

// Section names are taken from the unfolded bars, one for each bar, so the two lists have equal
// length. `phraseEnds` comes from the test and needs one entry per bar, in playing order.
std::vector<SectionPlace> placesOf(std::string_view text, const std::vector<bool>& phraseEnds)
{
    const auto bars = unfold(std::get<ChordChart>(parseChartText(text, "", Meter::fourFour))).bars;
    std::vector<std::optional<std::string>> sections;
    for (const PlayedBar& bar : bars) {
        sections.push_back(bar.section);
    }
    return SectionPlace::analyze(sections, bars, phraseEnds, false);
}

TEST(SectionPlaceTest, PlacesEachBarInItsSection)
{
    const auto one = placesOf("C", {true});
    // Stops the test on a wrong size, before the element is read.
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0], (SectionPlace{SectionRole::chorus, 0, false, false, true}));

    // Phrases end at bars 1, 3 and 4. Bar 1 closes the verse before a chorus and has both middle
    // flags set; bar 3 closes the chorus in the same way, but before "[Bridge:off]", and both stay
    // clear.
    const auto places =
        placesOf("[Verse] C | D | [Chorus] E | F | [Bridge:off] G", {false, true, false, true, true});
    EXPECT_EQ(places[1], (SectionPlace{SectionRole::verse, 1, true, true, false}));
    EXPECT_EQ(places[2], (SectionPlace{SectionRole::chorus, 0, false, false, false}));
    EXPECT_EQ(places[3], (SectionPlace{SectionRole::chorus, 1, false, false, false}));
    EXPECT_TRUE(places[4].last);

    // Again a phrase end before a new section, but that section opens with a Stop, so neither flag
    // is expected.
    const auto stopped = placesOf("[A] C | D | [B] E Stop", {false, true, true});
    EXPECT_FALSE(stopped[1].leadsOn);
    EXPECT_FALSE(stopped[1].turn);
}

TEST(SectionPlaceTest, StopsAtTheShorterList)
{
    const auto bars = unfold(std::get<ChordChart>(parseChartText("C | D | E", "", Meter::fourFour))).bars;
    // Three bars meet two section entries, so two places come back and the second counts as last.
    // The empty phrase list does not shorten the result; it only leaves `turn` clear.
    const auto places = SectionPlace::analyze({std::nullopt, std::nullopt}, bars, {}, false);
    ASSERT_EQ(places.size(), 2U);
    EXPECT_TRUE(places[1].last);
    EXPECT_FALSE(places[1].turn);
}

} // namespace
} // namespace qv
