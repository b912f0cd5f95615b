/*
 * Pins down the guitar part's helper functions with literal notes, from placing single notes to
 * filtering, moving and building whole grips. A grip is a list of {string, fret} pairs, and a
 * pitch is the fret plus the open string in standard tuning: MIDI 40, 45, 50, 55, 59 and 64 for
 * strings 6 to 1. Filters take the keys' notes as well, and two notes clash when their distance
 * modulo 12 is 1.
 */
#include "QuorvalenBacking/Guitar/GuitarPart.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using GuitarPart::Grip;

TEST(GuitarPartTest, PlacingSingleNotes)
{
    // C4 (60) near fret 5: string 3 fret 5 beats string 2 fret 1 and string 4 fret 10.
    EXPECT_EQ(GuitarPart::place(60, 1, 6, 5), (GuitarNote{3, 5}));
    EXPECT_EQ(GuitarPart::place(64, 1, 1, 0), std::nullopt);  // open strings are never offered
    EXPECT_EQ(GuitarPart::place(77, 1, 1, 12), std::nullopt); // fret 13
    EXPECT_EQ(GuitarPart::place(40, 6, 6, 3), std::nullopt);

    const ChordTones c = *ChordTones::make("C");
    const ChordTones d = *ChordTones::make("D");
    const ChordTones dSharp = *ChordTones::make("D#");
    // Degree 3 of a triad is the octave; 9 counts as the ninth.
    EXPECT_EQ(GuitarPart::midi(*GuitarPart::riffNote(3, c, 1, 6, 7)) % 12, 0);
    EXPECT_EQ(GuitarPart::midi(*GuitarPart::riffNote(9, c, 1, 6, 7)) % 12, 2);
    EXPECT_EQ(GuitarPart::riffNote(0, d, 4, 4, 0), (GuitarNote{4, 12})); // D at 50 is open there: its octave
    EXPECT_EQ(GuitarPart::midi(*GuitarPart::riffNote(0, dSharp, 4, 4, std::nullopt)), 51);

    EXPECT_EQ(GuitarPart::thumbNote(45, {}, {}, 5), (GuitarNote{6, 5}));
    EXPECT_EQ(GuitarPart::thumbNote(45, {6, 5}, {}, 5), std::nullopt);
    // On string 6 note 52 would need fret 12, past the limit of 10 checked below, so it moves to
    // string 5: 45 + 7.
    EXPECT_EQ(GuitarPart::thumbNote(52, {}, {}, 0), (GuitarNote{5, 7})); // never the open low E
    for (int note = 30; note < 80; ++note) {
        if (const auto thumb = GuitarPart::thumbNote(note, {}, {}, 5)) {
            EXPECT_GE(thumb->fret, 1);
            EXPECT_LE(thumb->fret, 10);
        }
    }
}

TEST(GuitarPartTest, ClashFiltersAndMeasures)
{
    const Grip grip{{5, 3}, {4, 2}, {3, 0}, {2, 1}};
    // The grip sounds 48, 52, 55 and 60. 49 is a semitone from 48 and removes it, while 60 stays
    // because a distance of 11 is no clash.
    EXPECT_EQ(GuitarPart::dropClashingNotes(grip, {49}), (Grip{{4, 2}, {3, 0}, {2, 1}}));
    EXPECT_EQ(GuitarPart::keepPitchClasses(grip, {0}), (Grip{{5, 3}, {2, 1}}));
    EXPECT_EQ(GuitarPart::dropPitchClasses(grip, {0}), (Grip{{4, 2}, {3, 0}}));
    // One clashing note discards the whole grip here, whereas dropClashingNotes keeps the rest.
    EXPECT_EQ(GuitarPart::clearGrips({grip, {{3, 5}}}, {49}), (std::vector<Grip>{{{3, 5}}}));
    EXPECT_TRUE(GuitarPart::notesClash(60, 85));
    EXPECT_FALSE(GuitarPart::notesClash(60, 72));
    // Open strings count as fret 0: (3 + 2 + 0 + 1) / 4 = 1.5.
    EXPECT_DOUBLE_EQ(GuitarPart::meanFret(grip), 1.5);
    EXPECT_DOUBLE_EQ(GuitarPart::meanFret({}), 0);
    const Grip open{{6, 0}, {1, 0}};
    // The open grip has mean fret 0 and wins at 3, although the other's 1.5 is closer; at 3.5 it
    // loses.
    EXPECT_EQ(GuitarPart::near(open, grip, 3), open);
    EXPECT_EQ(GuitarPart::near(open, grip, 3.5), grip);
    EXPECT_EQ(GuitarPart::closestIndex({grip, open, {{2, 5}}}, 0, 3, 1), std::optional<std::size_t>(0));
    EXPECT_EQ(GuitarPart::closestIndex({grip}, 1, 1, 1), std::nullopt);
    EXPECT_EQ(GuitarPart::closestToRegion({{{2, 9}}, {{2, 6}}}, 12), (Grip{{2, 6}}));
    EXPECT_DOUBLE_EQ(GuitarPart::pairDistance({{3, 5}, {1, 6}}, 7), 1.5);
    // The steps are tried in order, each moving the whole shape down. One fret down puts string 3
    // at 0 and two put it at -1, so neither fits.
    EXPECT_EQ(GuitarPart::graceGrip({1, 2}, {{3, 1}, {2, 3}}, {}), std::nullopt);
    // One fret down gives 59 on string 3, a semitone from the key at 60, so two frets are used: 58
    // and 63 are clear.
    EXPECT_EQ(GuitarPart::graceGrip({1, 2}, {{3, 5}, {2, 6}}, {60}), (Grip{{3, 3}, {2, 4}}));
}

TEST(GuitarPartTest, LinesVelocitiesAndColours)
{
    const std::set<int> cMajor{0, 2, 4, 5, 7, 9, 11};
    // The start is included and the end left out, in both directions.
    EXPECT_EQ(GuitarPart::passingNotes(60, 65, 1, cMajor, {}), (std::vector<int>{60, 62, 64}));
    EXPECT_EQ(GuitarPart::passingNotes(65, 60, -1, cMajor, {}), (std::vector<int>{65, 64, 62}));
    EXPECT_EQ(GuitarPart::passingNotes(60, 65, 1, cMajor, {61}), (std::vector<int>{64}));
    EXPECT_EQ(GuitarPart::middleNote({60, 64, 67}, 60, 69), std::optional<int>(64));
    EXPECT_EQ(GuitarPart::middleNote({}, 60, 69), std::nullopt);
    const ChordTones c7 = *ChordTones::make("C7");
    EXPECT_TRUE(GuitarPart::isScaleColour(62, cMajor, c7, {}));
    EXPECT_FALSE(GuitarPart::isScaleColour(64, cMajor, c7, {}));
    EXPECT_FALSE(GuitarPart::isScaleColour(62, cMajor, c7, {61}));
    EXPECT_EQ(GuitarPart::transposePitchClass(10, 5, 3), 6);
    // A sum of -1 must wrap to 11; the C++ % operator alone would leave it negative.
    EXPECT_EQ(GuitarPart::transposePitchClass(0, 0, -1), 11);
    SplitMix64 dice(7);
    for (int i = 0; i < 50; ++i) {
        const double last = GuitarPart::stringVelocity(0, 1, dice);
        EXPECT_GE(last, 1.08 * 0.94);
        EXPECT_LE(last, 1.08 * 1.06);
        const double inner = GuitarPart::stringVelocity(0, 3, dice);
        EXPECT_LE(inner, 0.94 * 1.06);
    }
    // Degree 0 gives the C at 60, a semitone from 61, so it is passed over and a later degree
    // supplies the G.
    const auto firstClear = GuitarPart::firstClearNote(
        {0, 4, 2}, [](int degree) { return GuitarPart::riffNote(degree, *ChordTones::make("C"), 2, 4, 5); },
        {61, 73});
    ASSERT_TRUE(firstClear.has_value());
    EXPECT_EQ(GuitarPart::midi(*firstClear) % 12, 7);
}

TEST(GuitarPartTest, CellHalvesAndPlainBoogie)
{
    const GuitarCell long16 = GuitarCell::parse("x.x.x.xx|x.x.x.x-", 2);
    ASSERT_DOUBLE_EQ(long16.span, 8);
    // cellHalf selects steps without moving them, so the second half still starts at beat 4 until
    // shiftHalf subtracts the half's length.
    const auto first = GuitarPart::cellHalf(long16.steps, false, 4);
    const auto second = GuitarPart::cellHalf(long16.steps, true, 4);
    EXPECT_EQ(first.size() + second.size(), long16.steps.size());
    EXPECT_DOUBLE_EQ(first.back().beat, 3.5);
    EXPECT_DOUBLE_EQ(second.front().beat, 4);
    const auto shifted = GuitarPart::shiftHalf(second, true, 4);
    EXPECT_DOUBLE_EQ(shifted.front().beat, 0);
    EXPECT_DOUBLE_EQ(shifted.back().beat, 3);
    GuitarStep held{0, 6, GuitarStep::Kind::chord, false, true};
    EXPECT_DOUBLE_EQ(GuitarPart::shiftHalf({held}, false, 4)[0].length, 4);

    using Kind = GuitarStep::Kind;
    // The b steps fall on each half beat from 0 to 3 and stay just where the list names their
    // beat; the x at 3.5 stays without being listed.
    const auto plain = GuitarPart::plainBoogie(GuitarCell::parse("bbbbbbbx", 2).steps, {0, 1, 2.5, 3});
    std::vector<std::pair<double, Kind>> kept;
    for (const GuitarStep& step : plain) {
        kept.emplace_back(step.beat, step.kind);
    }
    EXPECT_EQ(kept, (std::vector<std::pair<double, Kind>>{{0, Kind::chord},
                                                          {1, Kind::short_},
                                                          {2.5, Kind::short_},
                                                          {3, Kind::short_},
                                                          {3.5, Kind::short_}}));
    EXPECT_DOUBLE_EQ(plain[0].length, 0.9);
}

TEST(GuitarPartTest, BoogieSuspensionAndApproachGrips)
{
    const ChordTones a = *ChordTones::make("A");
    // Root on the low E at fret 5 and on the A string open; the upper note a fifth, sixth or
    // flat seventh above it on the next string.
    struct BoogieCase {
        // Semitones above the root. The next string is tuned five higher, so the upper fret is the
        // root's fret + offset - 5.
        int offset;
        std::vector<int> keys;
        Grip expected;
    };
    const std::vector<BoogieCase> boogies{
        {7, {}, {{6, 5}, {5, 7}}},
        {9, {}, {{6, 5}, {5, 9}}},
        {10, {}, {{6, 5}, {5, 10}}},
        {9, {55}, {{6, 5}, {5, 7}}}, // the keys' G rubs against the sixth: a whole step instead
    };
    for (const BoogieCase& c : boogies) {
        const auto grips = GuitarPart::boogieGrips({6, 5}, a, c.offset, c.keys);
        ASSERT_EQ(grips.size(), 2U) << c.offset;
        EXPECT_EQ(grips[0], c.expected) << c.offset;
    }
    // Eb on string 6 is fret 11, so its flat seventh needs 11 + 10 - 5 = 16; rooted at fret 6 of
    // string 5 it needs 11 and remains.
    EXPECT_EQ(GuitarPart::boogieGrips({6, 5}, *ChordTones::make("Eb"), 10, {}).size(), 1U)
        << "fret 16 is left out";

    const ChordTones c = *ChordTones::make("C");
    const Grip open{{5, 3}, {4, 2}, {3, 0}, {2, 1}, {1, 0}};
    EXPECT_EQ(GuitarPart::suspendThirds(open, c, 1), (Grip{{5, 3}, {4, 3}, {3, 0}, {2, 1}, {1, 1}}));
    EXPECT_EQ(GuitarPart::suspendThirds({{1, 12}}, *ChordTones::make("E"), 1), (Grip{{1, 12}}))
        << "never past fret 12";
    EXPECT_EQ(GuitarPart::raiseFret(open).front(), (GuitarNote{5, 4}));
    EXPECT_TRUE(GuitarPart::anyClash(open, {61}));
    EXPECT_FALSE(GuitarPart::anyClash(open, {62}));
    EXPECT_EQ(GuitarPart::sortByString({{1, 0}, {5, 3}, {3, 0}}), (Grip{{5, 3}, {3, 0}, {1, 0}}));
    const std::set<int> mixolydian{0, 2, 4, 5, 7, 9, 10};
    EXPECT_EQ(GuitarPart::firstColour({62, 61, 59, 58}, mixolydian, c, {}), 62);
    // 62 is a semitone from 63, and 61 and 59 are outside the scale, so the search reaches 58, a B
    // flat the C triad lacks.
    EXPECT_EQ(GuitarPart::firstColour({62, 61, 59, 58}, mixolydian, c, {63}), 58)
        << "D rubs against the E flat";
    EXPECT_EQ(GuitarPart::firstColour({64, 60}, mixolydian, c, {}), std::nullopt)
        << "chord tones are no colour";
}

} // namespace
} // namespace qv
