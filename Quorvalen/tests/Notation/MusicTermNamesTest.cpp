#include "Notation/MusicTermNames.h"
#include "BackingEditor/ChordChooserModel.h"
#include "Notation/ScoreFacts.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"
#include "Scales/BassTriads.h"
#include "Scales/ScaleTexts.h"
#include "ScorePickers/KeyTuningChoices.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Tuner/TunerPedalControls.h"
#include "Tuner/TunerReadings.h"

#include "NotationFixture.h"
#include "RecordingPaintDevice.h"

#include "QuorvalenDesign/BrandType.h"

#include "QuorvalenModels/Score/KeySignature.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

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

// A key reads the same in the lists, the players and the key pickers: its tonic's "note." text
// in its mode's format, and the model's own name when either text is missing.
TEST(MusicTermNamesTest, EveryScreenNamesAKeyAlike)
{
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(2, false), french), QStringLiteral("ré majeur"));
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(0, false), french), QStringLiteral("do majeur"));
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(-2, true), french), QStringLiteral("sol mineur"));
    EXPECT_EQ(ScoreFacts::keyName(KeySignature(7, true), french), QStringLiteral("la♯ mineur"));
    const Localizer withoutTonic({{"en", {{"key.major", "%@ major"}, {"note.C", "C"}}}}, {"en"});
    EXPECT_EQ(keyName(0, false, withoutTonic), "C major");
    EXPECT_EQ(keyName(2, false, withoutTonic), KeySignature(2, false).name());
    for (int fifths = -7; fifths <= 7; ++fifths)
        for (const bool minor : {false, true})
            EXPECT_EQ(ScoreFacts::keyName(KeySignature(fifths, minor), french).toStdString(),
                      keyName(fifths, minor, french))
                << fifths;
}

// Chords and strings are written in letters in every language, with the music signs, never "b"
// or "#"; only a key named in words takes the language's note names.
TEST(MusicTermNamesTest, ChordsAndStringsAreLettersInEveryLanguageAndKeysTheLanguagesWords)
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
        {french, "fa majeur", "B♭7", "F♯m7/C♯", "B♭", {"G", "D", "A", "E", "B♭"}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.localizer.languageCode());
        EXPECT_EQ(keyName(-1, false, language.localizer), language.fMajor);
        EXPECT_EQ(NoteNaming::chordSymbol("Bb7"), language.bFlatSeven);
        EXPECT_EQ(NoteNaming::chordSymbol("F#m7/C#"), language.fSharpMinorOverCSharp);
        EXPECT_EQ(NoteNaming::chordSymbol("N.C."), "N.C.") << "no chord keeps its text";
        EXPECT_EQ(NoteNaming::pitchClassName(10, true), language.bFlat);
        EXPECT_EQ(NoteNaming::stringNames({"G", "D", "A", "E", "Bb"}), language.strings);
    }
}

// A stored chord shows as it was written, only its accidentals turned into the music signs; a
// text that is no chord is left alone.
TEST(MusicTermNamesTest, StoredChordsShowAsWrittenWithTheirSigns)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bb7", "B♭7"}, {"F#m7/C#", "F♯m7/C♯"},   {"C-7", "C-7"},
        {"CΔ7", "CΔ7"}, {"Cmaj7#11", "Cmaj7♯11"}, {"Ebsus4", "E♭sus4"},
        {"B♭7", "B♭7"}, {"N.C.", "N.C."},         {"bebop", "bebop"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(NoteNaming::chordSymbol(stored), shown) << stored;
}

// The screens that spell notes themselves write letters in every language too: the chord
// chooser's lists, the tunings and their strings, the notes of a score; a tuning's words are
// the language's.
TEST(MusicTermNamesTest, EveryScreenNamesItsNotesInLetters)
{
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    const struct {
        const Localizer& localizer;
        std::vector<std::string> chooserRoots;
        std::vector<std::string> chooserBeats;
        std::vector<std::string> tuningNames;
        std::vector<std::string> halfStepStrings;
        const char* pitch;
    } languages[] = {
        {english,
         {"C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B"},
         {"B♭7", "·", "Em7♭5", "N.C.", "D"},
         {"Standard (EADG)", "Drop D", "5 strings (BEADG)", "6 strings (BEADGC)"},
         {"G♭", "D♭", "A♭", "E♭"},
         "C♯2"},
        {french,
         {"C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B"},
         {"B♭7", "·", "Em7♭5", "N.C.", "D"},
         {"Standard (EADG)", "Drop D", "5 cordes (BEADG)", "6 cordes (BEADGC)"},
         {"G♭", "D♭", "A♭", "E♭"},
         "C♯2"},
    };
    for (const auto& language : languages) {
        const Localizer& localizer = language.localizer;
        SCOPED_TRACE(localizer.languageCode());
        EXPECT_EQ(chordchooser::rootNames(KeySignature(-1, false)), language.chooserRoots);
        EXPECT_EQ(chordchooser::tonicNames(false), language.chooserRoots);
        EXPECT_EQ(chordchooser::beatTexts({"Bb7", std::nullopt, "Em7b5", "N.C.", "D"}),
                  language.chooserBeats);

        std::vector<std::string> tunings;
        for (const Tuning* tuning :
             {&Tuning::standard(), &Tuning::dropD(), &Tuning::fiveString(), &Tuning::sixString()})
            tunings.push_back(localizedName(*tuning, localizer));
        EXPECT_EQ(tunings, language.tuningNames);
        EXPECT_EQ(NoteNaming::tuningStringNames(Tuning::halfStepDown()), language.halfStepStrings);
        EXPECT_EQ(NoteNaming::pitchName(37), language.pitch);
    }
    EXPECT_EQ(localizedName(Tuning::custom(std::vector<int>{43, 38, 33, 26}), french),
              Tuning::custom(std::vector<int>{43, 38, 33, 26}).name)
        << "a tuning without a translation keeps its own name";
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class MusicTermNamesInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
        BrandFonts::registerFonts();
    }
};

// In French too the drawn score names its tab strings, its chords and its unplayable notes in
// letters, as every other screen does, and the pickers list tunings and tonics the same way.
TEST_F(MusicTermNamesInFrench, ScoresAndPickersNameNotesInLetters)
{
    TabRenderer tab;
    tab.notes = {test::fixtureNote(0, 1, 33), test::fixtureNote(1, 1, 12)};
    tab.signature = TimeSignature::fourFour();
    tab.measureDuration = 2;
    tab.isFinalLine = true;
    test::RecordingPaintDevice tabDevice(TabDrawing::size(tab).toSize() + QSize(1, 1));
    QPainter tabPainter(&tabDevice);
    TabDrawing::draw(tabPainter, tab, EngravingInk::print());
    tabPainter.end();
    const QStringList tabLines = tabDevice.lines();
    // The texts as read: a run of digits, drawn in the digits' own face, joins the letters before it.
    QStringList texts;
    static const QRegularExpression drawn(QStringLiteral("^text \"(.*)\" "));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (qsizetype i = 0; i < tabLines.size(); ++i)
        if (const auto match = drawn.match(tabLines[i]); match.hasMatch()) {
            const bool follows = i > 0 && drawn.match(tabLines[i - 1]).hasMatch();
            if (follows && digits.match(match.captured(1)).hasMatch())
                texts.back() += match.captured(1);
            else
                texts << match.captured(1);
        }
    for (const char* letter : {"G", "D", "A", "E", "C0"})
        EXPECT_EQ(texts.count(QString::fromUtf8(letter)), 1) << letter << "\n"
                                                             << tabLines.join('\n').toStdString();
    for (const char* name : {"Sol", "Re", "La", "Mi", "Do0"})
        EXPECT_EQ(texts.count(QString::fromUtf8(name)), 0) << name;
    EXPECT_EQ(TabDrawing::accessibilityText(tab),
              QStringLiteral("corde de E, case 5, C0 injouable dans cet accordage"))
        << "spoken strings and notes too";

    StaffRenderer staff;
    staff.notes = {test::fixtureNote(0, 2, 40)};
    staff.quarter = 0.5;
    staff.measure = 2;
    staff.signature = TimeSignature::fourFour();
    staff.isFinalLine = true;
    staff.grid = HarmonicGrid({ChordEntry(Uuid(), 1, 1, "Bb7"), ChordEntry(Uuid(), 1, 3, "F#m7")});
    test::RecordingPaintDevice staffDevice(StaffDrawing::size(staff).toSize() + QSize(1, 1));
    QPainter staffPainter(&staffDevice);
    StaffDrawing::draw(staffPainter, staff, EngravingInk::print());
    staffPainter.end();
    const QStringList staffLines = staffDevice.lines();
    EXPECT_EQ(test::linesWith(staffLines, QStringLiteral("text \"B♭7\"")), 1)
        << staffLines.join('\n').toStdString();
    EXPECT_EQ(test::linesWith(staffLines, QStringLiteral("text \"F♯m7\"")), 1);
    EXPECT_EQ(StaffDrawing::accessibilityText(staff).contains(QStringLiteral("E2")), true);

    EXPECT_EQ(TuningChoices::stringText(Tuning::standard()), QStringLiteral("EADG"));
    EXPECT_EQ(TuningChoices::spokenStringText(Tuning::halfStepDown()), QStringLiteral("E ♭ A ♭ D ♭ G ♭"));
    EXPECT_EQ(tonicTitle(10), "A♯/B♭");
    QStringList tunerStrings;
    for (const TunerString& string : TunerReadings::strings(Tuning::halfStepDown()))
        tunerStrings << string.name;
    EXPECT_EQ(tunerStrings.join(u' '), QStringLiteral("E♭ A♭ D♭ G♭")) << "the tuner's string buttons";
    const QStringList tunings = TunerReadings::tuningNames();
    EXPECT_EQ(tunings.front(), QStringLiteral("Standard (EADG)"));
    TunerSteppedKnob knob(QStringLiteral("TUNING"), tunings, 0);
    QFont value = BrandType::font(10, QFont::Black);
    value.setStyleHint(QFont::Monospace);
    for (const QString& name : tunings)
        EXPECT_GT(knob.sizeHint().width(), QFontMetrics(value).horizontalAdvance(name))
            << "the tuner's knob shows " << name.toStdString() << " whole";
    EXPECT_EQ(NoteNaming::noteName(triadRoot(3)), "E♭");
}

// A whole-tone bend reads in the language beside the French string names, on the staff and
// on the tablature alike; the picker's list says the same.
TEST_F(MusicTermNamesInFrench, AWholeToneBendReadsInFrench)
{
    const TranscribedNote bent = test::fixtureNote(0, 1, 33).withBend(Bend(Bend::Kind::bend, 4));
    TabRenderer tab;
    tab.notes = {bent};
    tab.signature = TimeSignature::fourFour();
    tab.measureDuration = 2;
    tab.isFinalLine = true;
    StaffRenderer staff;
    staff.notes = {bent};
    staff.quarter = 0.5;
    staff.measure = 2;
    staff.signature = TimeSignature::fourFour();
    staff.isFinalLine = true;
    const auto drawn = [](QSizeF size, const std::function<void(QPainter&)>& draw) {
        test::RecordingPaintDevice device(size.toSize() + QSize(1, 1));
        QPainter painter(&device);
        draw(painter);
        painter.end();
        return device.lines();
    };
    const QStringList tabLines =
        drawn(TabDrawing::size(tab), [&](QPainter& p) { TabDrawing::draw(p, tab, EngravingInk::print()); });
    const QStringList staffLines = drawn(
        StaffDrawing::size(staff), [&](QPainter& p) { StaffDrawing::draw(p, staff, EngravingInk::print()); });
    for (const QStringList* lines : {&tabLines, &staffLines}) {
        EXPECT_EQ(test::linesWith(*lines, QStringLiteral("text \"1 ton\"")), 1)
            << lines->join('\n').toStdString();
        EXPECT_EQ(test::linesWith(*lines, QStringLiteral("text \"full\"")), 0);
    }
    EXPECT_EQ(bendAmountName(4), "1 ton");
    EXPECT_EQ(bendAmountName(6), "1½") << "other sizes are the model's figures";
}

} // namespace
} // namespace qv
