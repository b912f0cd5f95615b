/*
 * Checks how brass voicings and melodic notes are built from chords, by comparing MIDI notes with
 * worked lists. Chords are put together directly from intervals above a root, so no symbol parsing
 * takes part. The first tests cover pitch class sets, scales and the placing of scale degrees; the
 * later ones cover moving clashing voices and the full four-voice layouts.
 */
#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassScales.h"
#include "QuorvalenBacking/Brass/BrassVoicing.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = BrassNote::Instrument;

// Third, fifth, seventh and tensions are semitones above the root, not pitch classes: chordOn(2,
// 4, 7, 10) is D7 with F sharp as its third. An absent value means the chord does not name that
// tone.
ChordTones chordOn(int root, std::optional<int> third, std::optional<int> fifth, std::optional<int> seventh,
                   std::vector<int> tensions = {})
{
    ChordTones chord;
    chord.root = chord.bass = root;
    chord.third = third;
    chord.fifth = fifth;
    chord.seventh = seventh;
    chord.tensions = std::move(tensions);
    return chord;
}

const ChordTones cMajor = chordOn(0, 4, 7, std::nullopt);
const ChordTones cMinor7 = chordOn(0, 3, 7, 10);

std::vector<int> notesOf(const BrassVoicing& voicing)
{
    std::vector<int> notes;
    for (const BrassVoice& voice : voicing) {
        notes.push_back(voice.midi);
    }
    return notes;
}

TEST(BrassVoicingTest, ChordSets)
{
    const ChordTones flatThirteen = chordOn(0, 4, 7, 10, {8});
    const ChordTones bare = chordOn(2, std::nullopt, std::nullopt, std::nullopt);
    // The tension 8 pushes the fifth, 7, out of the pitch class sets, while the plain tone list
    // keeps the fifth and leaves the tension out.
    EXPECT_EQ(BrassSection::chordPitchClasses(flatThirteen), (std::set<int>{0, 4, 8, 10}));
    EXPECT_EQ(BrassSection::chordToneList(flatThirteen), (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(BrassSection::voicingPitchClasses(flatThirteen), (std::set<int>{0, 4, 8, 10}));
    // For a chord with nothing but a root, D, the pitch classes are filled up to a major triad, 2,
    // 6 and 9. The voicing set stays with the root and invents no third.
    EXPECT_EQ(BrassSection::chordPitchClasses(bare), (std::set<int>{2, 6, 9}));
    EXPECT_EQ(BrassSection::voicingPitchClasses(bare), (std::set<int>{2}));
    // 68 is pitch class 8: a tension counts as outside even though the chord names it. -2 must
    // wrap to 10, the seventh, which a bare % would not do.
    EXPECT_TRUE(BrassSection::isOutsideChord(68, flatThirteen));
    EXPECT_FALSE(BrassSection::isOutsideChord(-2, flatThirteen));
    // Intervals are taken above the root and wrapped: 1 - 2 gives 11 and 11 - 2 gives 9. The input
    // order is kept, not sorted.
    EXPECT_EQ(BrassSection::intervals({1, 11}, chordOn(2, 4, 7, std::nullopt)), (std::vector<int>{11, 9}));
}

TEST(BrassVoicingTest, Scales)
{
    struct Case {
        ChordTones chord;
        std::vector<int> scale;
    };
    // Tensions reshape the dominant scale. 1 with 3 drops the perfect fifth, 1 with 8 keeps it,
    // and 8 alone drops it and leaves six tones, so scale lengths differ.
    for (const Case& c : {
             Case{chordOn(0, 3, 6, 10), {0, 2, 3, 5, 6, 8, 10}},
             Case{chordOn(0, 3, 7, 9), {0, 2, 3, 5, 7, 9, 11}},
             Case{cMinor7, {0, 2, 3, 5, 7, 9, 10}},
             Case{chordOn(0, 4, 7, 10, {1, 3}), {0, 1, 3, 4, 6, 8, 10}},
             Case{chordOn(0, 4, 7, 10, {1, 8}), {0, 1, 4, 5, 7, 8, 10}},
             Case{chordOn(0, 4, 7, 10, {8}), {0, 2, 4, 5, 8, 10}},
             Case{chordOn(0, 4, 7, 10, {2}), {0, 2, 4, 5, 7, 9, 10}},
             Case{chordOn(0, 4, 7, 11), {0, 2, 4, 5, 7, 9, 11}},
         }) {
        EXPECT_EQ(BrassComposer::scale(c.chord, std::nullopt), c.scale);
    }
    const ChordTones d = chordOn(2, 4, 7, 10);
    EXPECT_EQ(BrassComposer::scale(d, std::set<int>{}), BrassComposer::scale(d, std::nullopt));
    // User scales hold absolute pitch classes and come back relative to the root, sorted: over D,
    // 1 becomes 11, 2 becomes 0, 6 becomes 4 and 9 becomes 7.
    EXPECT_EQ(BrassComposer::scale(d, std::set<int>{1, 2, 6, 9}), (std::vector<int>{0, 4, 7, 11}));
}

TEST(BrassVoicingTest, DegreesAndNearestTones)
{
    const std::vector<int> major{0, 2, 4, 5, 7, 9, 11};
    struct Case {
        int degree, anchor, note, anchorAfter;
    };
    // The anchor first moves to the nearest root, the lower one on a tie (66 to 60), and stays
    // within 48 to 72 here. Degrees then count through octaves: 9 near 70 is 72 + 12 + 4 = 88, and
    // -8 near 40 is 48 - 24 + 11 = 35.
    for (const Case& c : {Case{0, 60, 60, 60}, Case{-1, 60, 59, 60}, Case{7, 61, 72, 60}, Case{9, 70, 88, 72},
                          Case{2, 66, 64, 60}, Case{-8, 40, 35, 48}, Case{3, 100, 77, 72}}) {
        int anchor = c.anchor;
        EXPECT_EQ(BrassComposer::note(c.degree, cMajor, major, anchor), c.note)
            << c.degree << " near " << c.anchor;
        EXPECT_EQ(anchor, c.anchorAfter);
    }
    int anchor = 65;
    // An empty scale has no degrees to index, so the root nearest to 65 comes back.
    EXPECT_EQ(BrassComposer::note(3, cMajor, {}, anchor), 60);

    // 62 is equally far from 60 and 64, and the tie goes up.
    for (const auto& [note, nearest] :
         {std::pair{62, 64}, std::pair{61, 60}, std::pair{66, 67}, std::pair{64, 64}}) {
        EXPECT_EQ(BrassComposer::nearestChordTone(note, cMajor), nearest) << note;
    }
}

TEST(BrassVoicingTest, ClashPass)
{
    struct Case {
        BrassVoicing in;
        std::vector<int> out;
    };
    // The upper voice stays and the lower one gives way. 66 under 67 drops to the chord tone 64,
    // and 59, a minor ninth under 72, drops to 55. 40 under 41 doubles the upper note instead of
    // falling to 36.
    for (const Case& c : {
             Case{{{67, I::trumpet}, {66, I::trumpet}}, {67, 64}},
             Case{{{72, I::trumpet}, {59, I::trombone}}, {72, 55}},
             Case{{{41, I::trombone}, {40, I::trombone}}, {41, 41}},
             Case{{{60, I::trumpet}}, {60}},
             Case{{{72, I::trumpet}, {67, I::trumpet}, {64, I::trombone}, {48, I::trombone}},
                  {72, 67, 64, 48}},
         }) {
        EXPECT_EQ(notesOf(BrassSection::avoidClashes(c.in, cMajor)), c.out);
    }
}

TEST(BrassVoicingTest, SectionVoicings)
{
    struct Case {
        const char* name;
        BrassVoicing voicing;
        std::vector<int> notes;
    };
    // With this as the voicing before, the led hit keeps 76 and 72 on top; without one it starts
    // from 72 and 67.
    const BrassVoicing previousHigh{{76, I::trumpet}, {72, I::trumpet}, {52, I::trombone}, {48, I::trombone}};
    for (const Case& c : {
             Case{"hit", BrassSection::hitVoicing(72, cMajor), {72, 67, 64, 48}},
             Case{"quartal", BrassSection::quartalVoicing(70, cMinor7), {70, 65, 60, 48}},
             Case{"harmonized", BrassSection::harmonizedVoicing(72, cMajor), {72, 67, 64, 49}},
             Case{"harmonized outside", BrassSection::harmonizedVoicing(73, cMajor), {73, 70, 67, 52}},
             Case{"led", BrassSection::ledHitVoicing(cMajor, std::nullopt), {72, 67, 48, 55}},
             Case{"led after high", BrassSection::ledHitVoicing(cMajor, previousHigh), {76, 72, 48, 52}},
             Case{"line 66", BrassSection::lineVoicing(66, cMajor), {66, 66, 54, 54}},
             Case{"line 67", BrassSection::lineVoicing(67, cMajor), {67, 55, 55, 43}},
             Case{"pad", BrassSection::padVoicing(cMinor7, 64), {63, 58, 48, 58}},
             Case{"pad without guides",
                  BrassSection::padVoicing(chordOn(0, std::nullopt, std::nullopt, std::nullopt), 60),
                  {65, 60, 48, 55}},
         }) {
        // Notes are compared in voice order, not by height: the led hit has 48 before 55.
        EXPECT_EQ(notesOf(c.voicing), c.notes) << c.name;
        ASSERT_EQ(c.voicing.size(), 4U) << c.name;
        EXPECT_EQ(c.voicing[0].instrument, I::trumpet) << c.name;
        EXPECT_EQ(c.voicing[3].instrument, I::trombone) << c.name;
    }
}

} // namespace
} // namespace qv
