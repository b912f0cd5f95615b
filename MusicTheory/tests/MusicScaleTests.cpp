/*
 * Checks how a scale, made of a tonic and a mode, yields spelled notes, pitch classes, a display
 * name and the seventh chord on each degree. Chords are stacked from the scale's own notes, so a
 * scale that cannot spell all seven notes offers no chords. The last test goes the opposite way,
 * from a chord to the scales that fit it.
 */
#include "NoteText.h"

#include <MusicTheory/MusicScale.h>
#include <MusicTheory/NotationCore.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::note;
using test::notes;

// Chords are compared as text because that checks root spelling and chord type together. A scale
// without chords gives an empty list.
std::vector<std::string> chordTexts(const MusicScale& scale)
{
    std::vector<std::string> texts;
    for (const auto& chord : scale.diatonicChords()) {
        texts.push_back(displayText(chord, NotationSystem::anglo));
    }
    return texts;
}

TEST(MusicScale, DiatonicSeventhChords)
{
    using Texts = std::vector<std::string>;
    EXPECT_EQ(chordTexts({note("C"), ScaleMode::ionian}),
              (Texts{"Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7♭5"}));
    // Each chord takes every second note of the scale. On the third degree of C harmonic minor, E♭
    // G B D lies 4, 8 and 11 semitones above the root, hence maj7♯5; on the seventh, B D F A♭
    // gives 3, 6 and 9, hence dim7.
    EXPECT_EQ(chordTexts({note("C"), ScaleMode::harmonicMinor}),
              (Texts{"CmMaj7", "Dm7♭5", "E♭maj7♯5", "Fm7", "G7", "A♭maj7", "Bdim7"}));
    EXPECT_EQ(chordTexts({note("C"), ScaleMode::melodicMinor}),
              (Texts{"CmMaj7", "Dm7", "E♭maj7♯5", "F7", "G7", "Am7♭5", "Bm7♭5"}));
    EXPECT_EQ(chordTexts({note("C"), ScaleMode::superLocrianDoubleFlat7}),
              (Texts{"Cdim7", "D♭mMaj7", "E♭m7♭5", "F♭maj7♯5", "G♭m7", "A♭7", "B♭♭maj7"}));
}

TEST(MusicScale, SpelledNotes)
{
    EXPECT_EQ((MusicScale{note("C4"), ScaleMode::ionian}).notes(),
              notes({"C4", "D4", "E4", "F4", "G4", "A4", "B4"}));
    // The octave number rises at C, not at the tonic, so the second note of a scale on B3 is
    // already in octave 4.
    EXPECT_EQ((MusicScale{note("B3"), ScaleMode::locrian}).notes()[1], note("C4"));
    // The fourth note would be B with three flats. It is left out rather than respelled, so six
    // notes remain and A♭♭ is followed directly by C♭♭.
    EXPECT_EQ((MusicScale{note("F♭"), ScaleMode::superLocrian}).notes(),
              notes({"F♭", "G♭♭", "A♭♭", "C♭♭", "D♭♭", "E♭♭"}));
    for (const auto& spelled : (MusicScale{note("D"), ScaleMode::dorian}).notes()) {
        EXPECT_FALSE(spelled.octave);
    }
    // The expected values are written in scale order from A, but both sides are sets, so order
    // plays no role.
    EXPECT_EQ((MusicScale{note("A"), ScaleMode::aeolian}).pitchClasses(),
              (std::set<int>{9, 11, 0, 2, 4, 5, 7}));
}

TEST(MusicScale, ScaleThatLosesANoteHasNoChords)
{
    const MusicScale lossy{note("F♭"), ScaleMode::superLocrian};
    EXPECT_TRUE(lossy.diatonicChords().empty());
    // Even the first degree has no chord, although its notes F♭, A♭♭, C♭♭ and E♭♭ survive. Once a
    // note is missing, positions in the list no longer match scale degrees.
    for (int degree = 1; degree <= 7; ++degree) {
        EXPECT_FALSE(lossy.seventhChord(degree));
    }
    const MusicScale major{note("C"), ScaleMode::ionian};
    // Degrees run from 1 to 7, and a number just outside that range gives an empty result instead
    // of wrapping round.
    EXPECT_FALSE(major.seventhChord(0));
    EXPECT_FALSE(major.seventhChord(8));
}

TEST(MusicScale, EnharmonicTonicsDiffer)
{
    const MusicScale sharp{note("C♯"), ScaleMode::ionian};
    const MusicScale flat{note("D♭"), ScaleMode::ionian};
    EXPECT_NE(sharp, flat);
    EXPECT_NE(sharp.notes(), flat.notes());
    EXPECT_EQ(sharp.pitchClasses(), flat.pitchClasses());
}

TEST(MusicScale, Names)
{
    EXPECT_EQ((MusicScale{note("C"), ScaleMode::ionian}).name(), "C Ionian");
    EXPECT_EQ((MusicScale{note("F♯"), ScaleMode::lydianDominant}).name(), "F♯ Lydian Dominant");
    EXPECT_EQ((MusicScale{note("B♭"), ScaleMode::superLocrian}).name(), "B♭ Super Locrian (Altered)");
}

TEST(MusicScale, ScalesOfAChord)
{
    // The octave and the foreign bass are there to show that neither affects the result: the
    // scales start on a plain E♭, in the order of the modes listed for minor7.
    const Chord eFlatMinor7{note("E♭4"), ChordSymbol::minor7, note("G")};
    const auto scales = eFlatMinor7.compatibleScales();
    EXPECT_EQ(scales, (std::vector<MusicScale>{{note("E♭"), ScaleMode::dorian},
                                               {note("E♭"), ScaleMode::aeolian},
                                               {note("E♭"), ScaleMode::phrygian}}));
    EXPECT_EQ(eFlatMinor7.primaryScale(), (MusicScale{note("E♭"), ScaleMode::dorian}));
}

} // namespace
} // namespace qv
