/*
 * Checks how chords, notes and scales are written in letter, Latin, Roman and Nashville notation.
 * The last two are relative to a key, so a root first becomes a degree with an offset and then a
 * numeral or digit; without a key they fall back to letters. The chord suffix comes from a table
 * of named symbols or is built from the symbol's fields. The tests cover the complete texts first
 * and then the pieces they are assembled from.
 */
#include "NoteText.h"

#include <MusicTheory/NotationCore.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::note;

// Turns a parse failure into an exception that names the text, so a mistyped test chord fails
// clearly instead of dereferencing an empty optional.
Chord chord(std::string_view text)
{
    const auto parsed = Chord::parse(text);
    if (!parsed) {
        throw std::invalid_argument(std::string(text));
    }
    return *parsed;
}

// The first text is the input to the parser, with ASCII accidentals such as b and #. The other
// four are the expected outputs, which use the musical signs.
struct ChordTextCase {
    std::string_view chord;
    std::string_view anglo;
    std::string_view latin;
    std::string_view roman;
    std::string_view nashville;
};

TEST(Notation, ChordTextsInCMajor)
{
    // Latin puts a space after the root even when no suffix follows, so plain C is \"Do \" with a
    // trailing space. Roman shows minor by lower case and drops the m, giving ii7, while Nashville
    // digits have no case and keep it, giving 2m7. A bass is written as a plain degree in
    // capitals, so Am/A becomes vi/VI. In key-relative systems accidentals come before the degree,
    // and a double sharp is written as two signs.
    const std::vector<ChordTextCase> cases{
        {"Dm7", "Dm7", "Re m7", "ii7", "2m7"},
        {"G7", "G7", "Sol 7", "V7", "57"},
        {"Bm7b5", "Bm7♭5", "Si m7♭5", "viiø7", "7ø7"},
        {"Ebmaj7", "E♭maj7", "Mi♭ maj7", "♭IIImaj7", "♭3maj7"},
        {"G/B", "G/B", "Sol /Si", "V/VII", "5/7"},
        {"CmMaj7", "CmMaj7", "Do mMaj7", "iMaj7", "1mMaj7"},
        {"C", "C", "Do ", "I", "1"},
        {"Am/A", "Am/A", "La m/La", "vi/VI", "6m/6"},
        {"C7add13", "C7add13", "Do 7add13", "I7add13", "17add13"},
        {"Cmadd11", "Cmadd11", "Do madd11", "iadd11", "1madd11"},
        {"Cmaj7#9#11", "Cmaj7♯9♯11", "Do maj7♯9♯11", "Imaj7♯9♯11", "1maj7♯9♯11"},
        {"Cdim9", "Cdim9", "Do dim9", "i°9", "1°9"},
        {"Cmajb13", "Cmaj♭13", "Do maj♭13", "I♭13", "1♭13"},
        {"F##m", "F𝄪m", "Fa𝄪 m", "♯♯iv", "♯♯4m"},
    };
    for (const auto& test : cases) {
        const Chord value = chord(test.chord);
        EXPECT_EQ(displayText(value, NotationSystem::anglo, Key::cMajor), test.anglo);
        EXPECT_EQ(displayText(value, NotationSystem::latin, Key::cMajor), test.latin);
        EXPECT_EQ(displayText(value, NotationSystem::roman, Key::cMajor), test.roman);
        EXPECT_EQ(displayText(value, NotationSystem::nashville, Key::cMajor), test.nashville);
    }
}

TEST(Notation, KeyRelativeSystemsWithoutKeyWriteLetters)
{
    for (const auto system : {NotationSystem::roman, NotationSystem::nashville}) {
        // The key argument is left out here, so there is no tonic to measure from and both systems
        // give the same letters as anglo.
        EXPECT_EQ(displayText(chord("Dm7"), system), "Dm7");
        EXPECT_EQ(displayText(chord("G/B"), system), "G/B");
        EXPECT_EQ(displayText(note("F♯"), system), "F♯");
    }
}

TEST(Notation, DegreesAreMeasuredOnTheMajorScaleOfTheTonic)
{
    const Key aMinor = Key::aMinor;
    // The minor key is still measured against A major, whose third is C♯. C is therefore a lowered
    // third, ♭III, and not III.
    EXPECT_EQ(displayText(chord("C"), NotationSystem::roman, aMinor), "♭III");
    EXPECT_EQ(displayText(chord("Em"), NotationSystem::roman, aMinor), "v");
    EXPECT_EQ(NotationCore::degreeOfNote(note("C"), note("A")), (NotationCore::Degree{3, -1}));
    EXPECT_EQ(NotationCore::degreeOfNote(note("G"), note("A")), (NotationCore::Degree{7, -1}));
    // The degree follows the letter and the octave is ignored: B♯ over C is a raised seventh,
    // although it sounds like the tonic.
    EXPECT_EQ(NotationCore::degreeOfNote(note("B♯3"), note("C")), (NotationCore::Degree{7, 1}));
    // From B to F is five letters. The major scale on B𝄪 would have F with three sharps there, and
    // F♭♭ lies five semitones lower, giving an offset of -5.
    EXPECT_EQ(NotationCore::degreeOfNote(note("F♭♭"), note("B𝄪")), (NotationCore::Degree{5, -5}));
}

TEST(Notation, NoteTexts)
{
    // A single note has no chord quality, so its Roman numeral is upper case. The octave of C♭4 is
    // not written.
    const std::vector<std::tuple<std::string_view, NotationSystem, std::string_view>> cases{
        {"C", NotationSystem::anglo, "C"},       {"C", NotationSystem::latin, "Do"},
        {"C", NotationSystem::roman, "I"},       {"C", NotationSystem::nashville, "1"},
        {"E♭", NotationSystem::roman, "♭III"},   {"E♭", NotationSystem::nashville, "♭3"},
        {"F♯", NotationSystem::roman, "♯IV"},    {"F♯", NotationSystem::latin, "Fa♯"},
        {"D𝄪", NotationSystem::anglo, "D𝄪"},     {"D𝄪", NotationSystem::nashville, "♯♯2"},
        {"G♭♭", NotationSystem::latin, "Sol♭♭"}, {"C♭4", NotationSystem::anglo, "C♭"},
    };
    for (const auto& [text, system, expected] : cases) {
        EXPECT_EQ(displayText(note(text), system, Key::cMajor), expected) << text;
    }
    // Offsets beyond a double accidental write nothing before the degree.
    EXPECT_EQ(displayText(note("F♭♭"), NotationSystem::nashville, Key(note("B𝄪"), KeyMode::major)), "5");
}

TEST(Notation, SuffixTableAndNumerals)
{
    const auto table = NotationCore::suffixTable();
    // Asserting the size first stops the test before the loop if the table has changed length. The
    // loop then requires the same order as ChordSymbol::all().
    ASSERT_EQ(table.size(), 42u);
    for (std::size_t index = 0; index < table.size(); ++index) {
        EXPECT_EQ(table[index].symbol, ChordSymbol::all()[index]);
    }
    // Roman leaves out the m because the lower-case numeral already shows the minor quality; Latin
    // has to write it.
    EXPECT_EQ(NotationCore::suffix(ChordSymbol::minor7, NotationSystem::roman), "7");
    EXPECT_EQ(NotationCore::suffix(ChordSymbol::minor7, NotationSystem::latin), "m7");
    // A symbol outside the table has no entry, so the lookup reports nothing rather than building
    // a suffix itself.
    EXPECT_FALSE(NotationCore::suffix(
        ChordSymbol{.quality = TriadQuality::none, .seventh = SeventhType::minor}, NotationSystem::anglo));
    EXPECT_EQ(NotationCore::romanNumeral(0, false), "I");
    EXPECT_EQ(NotationCore::romanNumeral(9, true), "vii");
    EXPECT_EQ(NotationCore::letterName(Letter::g, NotationSystem::latin), "Sol");
}

TEST(Notation, BuiltSuffixMatchesTheTableWhereBothApply)
{
    // The table only differs from the built rule in symbols whose name is idiomatic (m7♭5, 6/9 …).
    EXPECT_EQ(NotationCore::builtSuffix(ChordSymbol::dominant7Flat9, NotationSystem::anglo), "7♭9");
    EXPECT_EQ(NotationCore::builtSuffix(ChordSymbol::minor11, NotationSystem::nashville), "m11");
    // The plus sign is the Roman form for an augmented triad, so the built rule depends on the
    // notation system and not on the symbol alone.
    EXPECT_EQ(NotationCore::builtSuffix(ChordSymbol::augmented, NotationSystem::roman), "+");
    EXPECT_EQ(NotationCore::builtSuffix(ChordSymbol::power, NotationSystem::latin), "5");
}

TEST(Notation, ScaleDisplayName)
{
    // A scale name uses one space after the Latin note name, and the mode name is not translated.
    EXPECT_EQ(displayName(MusicScale{note("G"), ScaleMode::mixolydian}, NotationSystem::latin),
              "Sol Mixolydian");
    EXPECT_EQ(displayName(MusicScale{note("B♭"), ScaleMode::dorian}, NotationSystem::nashville, Key::cMajor),
              "♭7 Dorian");
}

} // namespace
} // namespace qv
