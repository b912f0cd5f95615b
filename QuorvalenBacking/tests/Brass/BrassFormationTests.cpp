/*
 * Checks how a full brass voicing is cut down for smaller formations. Each test walks a table of
 * cases through the static functions of BrassFormations and compares exact notes, so the tables
 * are the contract for level, voice and guideToneBelow. The reductions depend on formation,
 * material and chord together: lines keep their melody, while chords and pads are moved onto or
 * filled from chord tones. The tests share only two constant C chords.
 */
#include "QuorvalenBacking/Brass/BrassFormation.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = BrassNote::Instrument;
using M = BrassMaterial;
using F = BrassFormation;

// An empty optional means the chord lacks that degree, which lets a case leave the reduction
// without a third or seventh to aim at. The bass is set to the root, so inversions are not covered
// here.
ChordTones chordOn(int root, std::optional<int> third, std::optional<int> fifth, std::optional<int> seventh)
{
    ChordTones chord;
    chord.root = chord.bass = root;
    chord.third = third;
    chord.fifth = fifth;
    chord.seventh = seventh;
    return chord;
}

const ChordTones cMajor = chordOn(0, 4, 7, std::nullopt);
const ChordTones cMajor7 = chordOn(0, 4, 7, 11);

TEST(BrassFormationTest, RawValuesAndLevels)
{
    for (const F formation : allBrassFormations) {
        EXPECT_EQ(brassFormationFromRaw(rawValue(formation)), formation);
    }
    EXPECT_FALSE(brassFormationFromRaw("Horns"));
    struct Case {
        F formation;
        double in, out;
    };
    // The trumpet figures fit a pull toward 0.82 at slope 0.45, held within 0.66 to 1.0: 0.6 gives
    // 0.82 - 0.45 × 0.22 = 0.721, while 0.4 would give 0.631 and is raised to 0.66. Duo and
    // section pass their level through, even above 1.
    for (const Case& c :
         {Case{F::trumpet, 0.4, 0.66}, Case{F::trumpet, 0.82, 0.82}, Case{F::trumpet, 1.3, 1.0},
          Case{F::trumpet, 0.6, 0.721}, Case{F::duo, 0.4, 0.4}, Case{F::section, 1.3, 1.3}}) {
        EXPECT_NEAR(BrassFormations::level(c.formation, c.in), c.out, 1e-12)
            << rawValue(c.formation) << " " << c.in;
    }
}

TEST(BrassFormationTest, Reductions)
{
    const BrassVoicing full{{72, I::trumpet}, {67, I::trumpet}, {64, I::trombone}, {48, I::trombone}};
    const BrassVoicing trumpets{{72, I::trumpet}, {67, I::trumpet}};
    struct Case {
        const char* name;
        F formation;
        BrassVoicing voicing;
        M material;
        ChordTones chord;
        BrassVoicing expected;
    };
    // A lone trumpet keeps 61 in a line but moves to 60 in a chord; 62 lies two semitones from
    // both 60 and 64, and the tie goes down. A duo line takes the upper trombone, or doubles an
    // octave below (72 to 60) when there is none. Horns keep top and bottom and give the second
    // voice to the horn, an octave lower when it is as high as 79.
    for (const Case& c : {
             Case{"section", F::section, full, M::chord, cMajor, full},
             Case{"empty", F::duo, {}, M::chord, cMajor, {}},
             Case{"trumpet line",
                  F::trumpet,
                  {{61, I::trumpet}, {49, I::trombone}},
                  M::line,
                  cMajor,
                  {{61, I::trumpet}}},
             Case{"trumpet chord", F::trumpet, {{61, I::trumpet}}, M::chord, cMajor, {{60, I::trumpet}}},
             Case{"trumpet chord tie", F::trumpet, {{62, I::trumpet}}, M::chord, cMajor, {{60, I::trumpet}}},
             Case{"duo line", F::duo, trumpets, M::line, cMajor, {{72, I::trumpet}, {60, I::trombone}}},
             Case{"duo line trombone", F::duo, full, M::line, cMajor, {{72, I::trumpet}, {64, I::trombone}}},
             Case{"duo chord", F::duo, full, M::chord, cMajor7, {{72, I::trumpet}, {64, I::trombone}}},
             Case{"duo high",
                  F::duo,
                  {{80, I::trumpet}},
                  M::pad,
                  cMajor7,
                  {{80, I::trumpet}, {64, I::trombone}}},
             Case{"duo low",
                  F::duo,
                  {{44, I::trumpet}},
                  M::pad,
                  chordOn(0, std::nullopt, std::nullopt, std::nullopt),
                  {{44, I::trumpet}}},
             Case{"horns",
                  F::horns,
                  full,
                  M::chord,
                  cMajor,
                  {{72, I::trumpet}, {67, I::horn}, {48, I::trombone}}},
             Case{"horns high inner",
                  F::horns,
                  {{84, I::trumpet}, {79, I::trumpet}, {40, I::trombone}},
                  M::pad,
                  cMajor,
                  {{84, I::trumpet}, {67, I::horn}, {40, I::trombone}}},
             Case{"horns one trombone",
                  F::horns,
                  {{55, I::trombone}},
                  M::line,
                  cMajor,
                  {{55, I::trumpet}, {55, I::trombone}}},
             Case{"horns unison",
                  F::horns,
                  {{72, I::trumpet}, {60, I::trombone}},
                  M::chord,
                  cMajor,
                  {{72, I::trumpet}, {60, I::horn}}},
         }) {
        EXPECT_EQ(BrassFormations::voice(c.formation, c.voicing, c.material, c.chord), c.expected) << c.name;
    }
}

TEST(BrassFormationTest, GuideToneBelow)
{
    const std::set<int> eAndB{4, 11};
    struct Case {
        int top;
        std::optional<int> below;
    };
    // The nearest guide tone is not always taken. Under 80 both 76 and 71 are passed over for 64,
    // and under 66 the 64 just two semitones below yields to 59. Under 44 the next candidate is
    // 40, and the result is empty.
    for (const Case& c : {Case{72, 64}, Case{80, 64}, Case{66, 59}, Case{52, 47}, Case{44, std::nullopt}}) {
        EXPECT_EQ(BrassFormations::guideToneBelow(c.top, eAndB), c.below) << c.top;
    }
}

} // namespace
} // namespace qv
