/*
 * Checks the choice of ninth voicings: which tones they hold, where they lie on the neck and which
 * sounding notes they keep clear of. ninthVoicing takes a chord, an optional reference grip to
 * stay near and a list of midi notes to avoid. It falls back from four strings to three when all
 * larger shapes clash, and gives nothing for chords that take no ninth. meanFrettedFret supplies
 * the position that nearness is judged by.
 */
#include "QuorvalenBacking/Guitar/NinthVoicing.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

// Drops octaves and doublings, so only the choice of tones is compared with the table.
std::set<int> ninthClasses(const GuitarVoicer::Grip& grip)
{
    std::set<int> classes;
    for (const GuitarNote& note : grip) {
        classes.insert(GuitarVoicer::midiOf(note) % 12);
    }
    return classes;
}

TEST(NinthVoicingTest, RequiredAndAllowedTonesPerChord)
{
    // Pitch classes counted from C = 0. The root is missing from all the allowed sets: plain C
    // needs E, A and D and may add G, while Am7 needs C, G and B and may add E.
    const struct {
        const char* symbol;
        std::set<int> required;
        std::set<int> allowed;
    } cases[] = {
        {"C", {4, 9, 2}, {4, 9, 2, 7}},       {"C7", {4, 10, 2}, {4, 10, 2, 7, 9}},
        {"Cmaj7", {4, 11, 2}, {4, 11, 2, 7}}, {"Csus2", {2, 9}, {2, 9, 7}},
        {"Am7", {0, 7, 11}, {0, 7, 11, 4}},
    };
    for (const auto& c : cases) {
        const auto grip = GuitarSchools::ninthVoicing(*ChordTones::make(c.symbol), std::nullopt, {});
        ASSERT_TRUE(grip.has_value()) << c.symbol;
        const auto classes = ninthClasses(*grip);
        // std::includes needs sorted ranges, which std::set provides. This direction shows that no
        // required tone is missing, the next that no foreign tone slipped in.
        EXPECT_TRUE(std::includes(classes.begin(), classes.end(), c.required.begin(), c.required.end()))
            << c.symbol;
        EXPECT_TRUE(std::includes(c.allowed.begin(), c.allowed.end(), classes.begin(), classes.end()))
            << c.symbol;
        EXPECT_EQ(grip->size(), 4U) << c.symbol;
        for (std::size_t i = 1; i < grip->size(); ++i) {
            // The string numbers fall by one from note to note, so the four notes lie on
            // neighbouring strings, low to high.
            EXPECT_EQ((*grip)[i - 1].string, (*grip)[i].string + 1) << c.symbol;
        }
        // String 6 stays free.
        EXPECT_LE((*grip)[0].string, 5) << c.symbol;
    }
    // Two chords with an altered fifth and one without a third: none of them gets a ninth voicing.
    for (const char* symbol : {"C7b5", "Caug", "C5"}) {
        EXPECT_FALSE(GuitarSchools::ninthVoicing(*ChordTones::make(symbol), std::nullopt, {}).has_value())
            << symbol;
    }
}

TEST(NinthVoicingTest, StaysNearTheReferenceAndClearOfClashes)
{
    const ChordTones g7 = *ChordTones::make("G7");
    // The references average about 2.7 and 10 frets, and the voicings found must lie in the same
    // order.
    const auto low = GuitarSchools::ninthVoicing(g7, GuitarVoicer::Grip{{4, 3}, {3, 2}, {2, 3}}, {});
    const auto high = GuitarSchools::ninthVoicing(g7, GuitarVoicer::Grip{{4, 10}, {3, 10}, {2, 10}}, {});
    ASSERT_TRUE(low && high);
    EXPECT_LT(GuitarVoicer::meanFret(*low), GuitarVoicer::meanFret(*high));
    const std::vector<int> avoid{69}; // an A against G7: B flat and G sharp would rub
    const auto clear = GuitarSchools::ninthVoicing(g7, std::nullopt, avoid);
    ASSERT_TRUE(clear.has_value());
    for (const GuitarNote& note : *clear) {
        const int distance = std::abs(GuitarVoicer::midiOf(note) - 69);
        // A semitone rubs in any octave, hence 1, 13 and 25. A unison or a full octave with the
        // avoided A is fine, since A is itself the ninth of G7.
        EXPECT_NE(distance, 1);
        EXPECT_NE(distance, 13);
        EXPECT_NE(distance, 25);
    }
    // F# and A# rub against every four-string C grip: the three highest strings take over.
    const ChordTones c = *ChordTones::make("C");
    EXPECT_EQ(GuitarSchools::ninthVoicing(c, std::nullopt, {}),
              (GuitarVoicer::Grip{{5, 7}, {4, 7}, {3, 7}, {2, 8}}));
    // G at midi 67 lies 25 above 42 and A at 57 lies 1 below 58, so the grip above clashes twice.
    // E, A and D at 64, 69 and 74 are clear of both notes.
    EXPECT_EQ(GuitarSchools::ninthVoicing(c, std::nullopt, {42, 58}),
              (GuitarVoicer::Grip{{3, 9}, {2, 10}, {1, 10}}));
    // Without a reference, or with open strings only, fret 7 stands in as the middle position,
    // which explains the C grip around fret 7 above.
    EXPECT_DOUBLE_EQ(GuitarSchools::meanFrettedFret(std::nullopt), 7);
    EXPECT_DOUBLE_EQ(GuitarSchools::meanFrettedFret(GuitarVoicer::Grip{{1, 0}}), 7);
    EXPECT_DOUBLE_EQ(GuitarSchools::meanFrettedFret(GuitarVoicer::Grip{{1, 3}, {2, 4}}), 3.5);
}

} // namespace
} // namespace qv
