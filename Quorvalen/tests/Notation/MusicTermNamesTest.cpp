#include "Notation/MusicTermNames.h"
#include "Notation/ScoreFacts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Score/KeySignature.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace MusicTermNames;

// With no table every name falls back on the model's French text, which is what a
// missing translation shows.
TEST(MusicTermNamesTest, FallBackOnTheFrenchNames)
{
    const Localizer empty({{"en", {}}}, {"en"});
    EXPECT_EQ(keyName(3, true, empty), KeySignature(3, true).name());
    EXPECT_EQ(keyName(9, false, empty), KeySignature(7, false).name());
    EXPECT_EQ(noteValueName(RhythmicValue::sixteenth, empty), "double croche");
    EXPECT_EQ(restName(RhythmicValue::quarter, empty), "soupir");
    EXPECT_EQ(durationName(NotatedDuration(RhythmicValue::quarter, 1, Tuplet(3, 2)), false, empty),
              "noire (3 pour 2)");
    EXPECT_EQ(durationName(NotatedDuration(RhythmicValue::half, 3), true, empty), "demi-pause");
    EXPECT_EQ(tupletExplanation(5, 4, empty), "5 notes dans le temps de 4");
    EXPECT_EQ(familyName(TimeSignature::Family::compound, empty), "mesure composée");
}

// The shipped English table names every term in English, so no English screen shows a
// French name.
TEST(MusicTermNamesTest, TheEnglishTableNamesEveryTermInEnglish)
{
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    EXPECT_EQ(keyName(3, true, english), "F♯ minor");
    EXPECT_EQ(keyName(-3, false, english), "E♭ major");
    for (int fifths = -7; fifths <= 7; ++fifths)
        for (const bool minor : {false, true})
            EXPECT_NE(keyName(fifths, minor, english), KeySignature(fifths, minor).name()) << fifths;
    for (const RhythmicValue value :
         {RhythmicValue::doubleWhole, RhythmicValue::whole, RhythmicValue::half, RhythmicValue::quarter,
          RhythmicValue::eighth, RhythmicValue::sixteenth, RhythmicValue::thirtySecond,
          RhythmicValue::sixtyFourth, RhythmicValue::oneHundredTwentyEighth}) {
        EXPECT_NE(noteValueName(value, english), fallbackName(value));
        EXPECT_NE(restName(value, english), fallbackRestName(value));
    }
    EXPECT_EQ(durationName(NotatedDuration(RhythmicValue::quarter, 1, Tuplet(3, 2)), false, english),
              "dotted quarter note (3 in the time of 2)");
    EXPECT_EQ(tupletExplanation(5, 4, english), "5 notes in the time of 4");
    EXPECT_EQ(familyName(TimeSignature::Family::compound, english), "compound metre");
}

// A key reads the same in the lists, the players and the key pickers: in French every one of
// them names its tonic in the language's notation system.
TEST(MusicTermNamesTest, EveryScreenNamesAKeyAlike)
{
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(0, false), french), QStringLiteral("Do majeur"));
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(-2, true), french), QStringLiteral("Sol mineur"));
    for (int fifths = -7; fifths <= 7; ++fifths)
        for (const bool minor : {false, true})
            EXPECT_EQ(ScoreFacts::keyName(KeySignature(fifths, minor), french).toStdString(),
                      keyName(fifths, minor, french))
                << fifths;
}

// One naming per language: keys, scales, chords and strings are all written in the notation
// system of the language, with its capitals, and chords with the music signs, never "b" or "#".
TEST(MusicTermNamesTest, NotesKeysChordsAndStringsShareTheLanguagesNaming)
{
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    const struct {
        const Localizer& localizer;
        const char* fMajor;
        const char* bFlatSeven;
        const char* fSharpMinorOverCSharp;
        const char* bFlat;
        std::vector<std::string> strings;
    } languages[] = {
        {english, "F major", "B♭7", "F♯m7/C♯", "B♭", {"G", "D", "A", "E", "B♭"}},
        {french, "Fa majeur", "Si♭ 7", "Fa♯ m7/Do♯", "Si♭", {"Sol", "Re", "La", "Mi", "Si♭"}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.localizer.languageCode());
        EXPECT_EQ(keyName(-1, false, language.localizer), language.fMajor);
        EXPECT_EQ(NoteNaming::chordSymbol("Bb7", language.localizer), language.bFlatSeven);
        EXPECT_EQ(NoteNaming::chordSymbol("F#m7/C#", language.localizer), language.fSharpMinorOverCSharp);
        EXPECT_EQ(NoteNaming::chordSymbol("N.C.", language.localizer), "N.C.") << "no chord keeps its text";
        EXPECT_EQ(NoteNaming::pitchClassName(10, true, language.localizer), language.bFlat);
        EXPECT_EQ(NoteNaming::stringNames({"G", "D", "A", "E", "Bb"}, language.localizer), language.strings);
    }
}

} // namespace
} // namespace qv
