/*
 * Checks how a chord turns its root, symbol and optional bass into spelled notes, pitch classes
 * and an inversion number, and what makes two chords equal. Notes keep their letter and
 * accidental, while inversion matching and duplicate removal work on sounding pitch. The chords
 * are built from text by shared helpers, whose third argument is the bass. A root written without
 * an octave gives notes without octaves.
 */
#include "NoteText.h"
#include "TestChord.h"

#include <MusicTheory/Chord.h>

#include <gtest/gtest.h>

#include <unordered_set>

namespace qv {
namespace {

using test::chord;
using test::note;
using test::notes;

struct TonesCase {
    std::string_view label;
    Chord chord;
    std::vector<Note> tones;
};

TEST(Chord, ChordTones)
{
    // These symbols combine fields in ways that compete with each other, so the table below can
    // show which field wins.
    ChordSymbol minorSharpNine{.quality = TriadQuality::minor, .ninth = NinthType::sharp};
    ChordSymbol sixAddNine{.quality = TriadQuality::major, .addedTones = {AddedTone::add6, AddedTone::add9}};
    ChordSymbol powerSus4{.quality = TriadQuality::none, .suspension = SuspensionType::sus4};
    ChordSymbol powerFlat5{.quality = TriadQuality::none, .alterations = {Alteration::flat5}};
    ChordSymbol minorSus4{.quality = TriadQuality::minor, .suspension = SuspensionType::sus4};
    ChordSymbol bothFifths{.quality = TriadQuality::major,
                           .alterations = {Alteration::flat5, Alteration::sharp5}};
    // Tones follow the order root, third or suspension, fifth, seventh or sixth, then extensions.
    // A sharp ninth over C minor is dropped because D♯ sounds the same as E♭, already present. B♯
    // augmented keeps two notes, since its fifth would be F with three sharps, which has no
    // spelling. A suspension replaces the third, the flat fifth wins when both alterations are
    // set, and a power chord keeps its perfect fifth despite an alteration.
    const std::vector<TonesCase> cases{
        {"C7♯9", chord("C", ChordSymbol::dominant7Sharp9), notes({"C", "E", "G", "B♭", "D♯"})},
        {"minor with ♯9 drops D♯", chord("C", minorSharpNine), notes({"C", "E♭", "G"})},
        {"C13", chord("C", ChordSymbol::dominant13), notes({"C", "E", "G", "B♭", "D", "A"})},
        {"C6add9", chord("C", sixAddNine), notes({"C", "E", "G", "A", "D"})},
        {"Cdim7", chord("C", ChordSymbol::diminished7), notes({"C", "E♭", "G♭", "B♭♭"})},
        {"B♯aug", chord("B♯", ChordSymbol::augmented), notes({"B♯", "D𝄪"})},
        {"C5", chord("C", ChordSymbol::power), notes({"C", "G"})},
        {"C5sus4", chord("C", powerSus4), notes({"C", "F", "G"})},
        {"C5♭5", chord("C", powerFlat5), notes({"C", "G"})},
        {"Cmsus4", chord("C", minorSus4), notes({"C", "F", "G"})},
        {"both fifth alterations", chord("C", bothFifths), notes({"C", "E", "G♭"})},
        {"C3 with ninth", chord("C3", ChordSymbol::dominant9), notes({"C3", "E3", "G3", "B♭3", "D4"})},
        {"Cm7♭5", chord("C", ChordSymbol::halfDiminished7), notes({"C", "E♭", "G♭", "B♭"})},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.chord.notes(), test.tones) << test.label;
    }
    // The set sorts by number, so the ninth D (2) comes before the third E (4), although notes()
    // lists it after the seventh.
    EXPECT_EQ(chord("C", ChordSymbol::dominant13).pitchClasses(), (std::set<int>{0, 2, 4, 7, 9, 10}));
}

TEST(Chord, Inversions)
{
    // The inversion is the index of the chord tone that the bass matches by pitch class: F♭ under
    // C major counts as the third, E, and gives 1. A missing bass or the root gives 0, and a bass
    // outside the chord gives no number. The ninth of C9 has index 4, beyond the inversions that
    // have a name.
    const std::vector<std::tuple<Chord, std::optional<int>, bool>> cases{
        {chord("C", ChordSymbol::major, "E"), 1, true},
        {chord("C", ChordSymbol::major, "G"), 2, true},
        {chord("C", ChordSymbol::dominant7, "B♭"), 3, true},
        {chord("C", ChordSymbol::major, "D"), std::nullopt, false},
        {chord("C", ChordSymbol::major), 0, true},
        {chord("C", ChordSymbol::major, "C"), 0, true},
        {chord("C", ChordSymbol::major, "F♭"), 1, true},
        {chord("C", ChordSymbol::dominant9, "D"), 4, false},
    };
    for (const auto& [value, inversion, named] : cases) {
        EXPECT_EQ(value.inversion(), inversion);
        EXPECT_EQ(value.hasNamedInversion(), named);
    }
}

TEST(Chord, EqualityCountsSpellingOctaveAndBass)
{
    EXPECT_NE(chord("C♯", ChordSymbol::major), chord("D♭", ChordSymbol::major));
    EXPECT_NE(chord("C", ChordSymbol::major, "E"), chord("C", ChordSymbol::major));
    // Both chords have inversion 0, yet an explicit bass equal to the root is still a different
    // value from no bass.
    EXPECT_NE(chord("C", ChordSymbol::major, "C"), chord("C", ChordSymbol::major));
    EXPECT_NE(chord("C4", ChordSymbol::major), chord("C3", ChordSymbol::major));
    ChordSymbol reordered{.quality = TriadQuality::major,
                          .seventh = SeventhType::minor,
                          .alterations = {Alteration::sharp5, Alteration::flat5}};
    ChordSymbol ordered{.quality = TriadQuality::major,
                        .seventh = SeventhType::minor,
                        .alterations = {Alteration::flat5, Alteration::sharp5}};
    EXPECT_EQ(reordered, ordered);
    // Equal symbols must hash alike or unordered containers would treat them as different keys, so
    // the insertion order of the alterations must not reach the hash.
    EXPECT_EQ(std::hash<ChordSymbol>{}(reordered), std::hash<ChordSymbol>{}(ordered));
    // The repeated plain C major collapses into one entry while the E bass keeps its own, leaving
    // two.
    const std::unordered_set<Chord> set{chord("C", ChordSymbol::major), chord("C", ChordSymbol::major, "E"),
                                        chord("C", ChordSymbol::major)};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
} // namespace qv
