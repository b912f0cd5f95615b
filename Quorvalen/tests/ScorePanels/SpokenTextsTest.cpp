/*
 * Compares spoken descriptions and scale titles with strings assembled from the same localization
 * keys, so the order and choice of parts is tested more than their wording. Notes are built in
 * memory and handed straight to the text functions. The last test loads the English and French
 * tables itself, because its letter-case rule depends on the language and not on the shared
 * localizer.
 */
#include "ScorePanels/SpokenTexts.h"
#include "ScorePanels/ScalePaletteNames.h"

#include "Notation/MusicTermNames.h"
#include "Scales/ScaleTexts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each call makes a new note with a random id, so two calls with the same pitch must be described
// alike for the expectations below to hold.
TranscribedNote noteOf(std::int64_t midi, std::optional<TabPosition> position = std::nullopt,
                       bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.duration = 0.5;
    fields.isMuted = muted;
    fields.position = position;
    return TranscribedNote(fields);
}

QString measure(std::int64_t m)
{
    return localizedFormat("a11y.timeline.measure", {m});
}

TEST(SpokenTextsTest, PitchesAndNotes)
{
    // The octave is midi / 12 - 1 and the name key is midi % 12: 60 gives name 0 in octave 4, 28
    // gives name 4 in octave 1, and 0 gives octave -1.
    EXPECT_EQ(SpokenTexts::describePitch(noteOf(60)), localized("a11y.note.0") + " 4");
    EXPECT_EQ(SpokenTexts::describePitch(noteOf(28)), localized("a11y.note.4") + " 1");
    EXPECT_EQ(SpokenTexts::describePitch(noteOf(0)), localized("a11y.note.0") + " -1");
    const NotatedDuration quarter(RhythmicValue::quarter);
    const QString quarterName = QString::fromStdString(MusicTermNames::durationName(quarter, false));
    struct Case {
        TranscribedNote note;
        std::optional<NotatedDuration> written;
        QStringList parts;
    };
    // Parts come in a fixed order: pitch or rest, written duration, measure, string, muted. A rest
    // with a written duration is spoken by that duration's rest name instead of the general word.
    // Strings are stored from 0 and spoken from 1, so TabPosition{3, 0} is string 4, and fret 0
    // uses the open-string text, which takes no fret number.
    const Case cases[] = {
        {TranscribedNote::rest(0, 1), std::nullopt, {localized("scores.rest"), measure(3)}},
        {TranscribedNote::rest(0, 1),
         quarter,
         {QString::fromStdString(MusicTermNames::durationName(quarter, true)), measure(3)}},
        {noteOf(40), std::nullopt, {SpokenTexts::describePitch(noteOf(40)), measure(3)}},
        {noteOf(40, TabPosition{0, 5}),
         quarter,
         {SpokenTexts::describePitch(noteOf(40)), quarterName, measure(3),
          localizedFormat("a11y.score.string", {std::int64_t{1}, std::int64_t{5}})}},
        {noteOf(28, TabPosition{3, 0}, true),
         std::nullopt,
         {SpokenTexts::describePitch(noteOf(28)), measure(3),
          localizedFormat("a11y.score.string.open", {std::int64_t{4}}), localized("a11y.score.muted")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenTexts::describeNote(c.note, c.written, 3), c.parts.join(QStringLiteral(", ")));
}

TEST(ScalePaletteNamesTest, PitchClassNamesAndTitles)
{
    // Pitch classes wrap in both directions: 12 reads as 0 and -1 as 11. A bare % in C++ would
    // leave -1 negative.
    const std::pair<int, const char*> flat[] = {{0, "C"},  {1, "D♭"}, {10, "B♭"},
                                                {11, "B"}, {12, "C"}, {-1, "B"}};
    for (const auto& [pitchClass, name] : flat)
        EXPECT_EQ(ScalePaletteNames::localizedPitchClassName(pitchClass).toStdString(), name) << pitchClass;
    // An unknown scale id leaves only the tonic as the title, with its first letter in upper case.
    EXPECT_EQ(ScalePaletteNames::choiceTitle({"no such scale", 2}),
              ScalePaletteNames::localizedPitchClassName(2).left(1).toUpper()
                  + ScalePaletteNames::localizedPitchClassName(2).mid(1));
    EXPECT_EQ(
        ScalePaletteNames::choiceTitle({"major", 2}),
        ScalePaletteNames::choiceTitle({"no such scale", 2}) + QStringLiteral(" ")
            + ScalePaletteNames::nameAfterTonic(
                QString::fromStdString(scaleDisplayName(*Scale::withID("major"))), Localizer::shared()));
    const ScalePalette palette = ScalePalette::activating({{"dorian", 4}, {"major", 0}});
    // Root and scale must match as a pair. Root 16 folds to 4 and is found, while root 0 is active
    // only with "major", so "dorian" on 0 is not held.
    EXPECT_TRUE(ScalePaletteNames::holds(palette, "dorian", 4));
    EXPECT_TRUE(ScalePaletteNames::holds(palette, "dorian", 16));
    EXPECT_FALSE(ScalePaletteNames::holds(palette, "dorian", 0));
    EXPECT_EQ(ScalePaletteNames::formulaText("tous les demi-tons"), localized("scale.chromatic.formula"));
    EXPECT_EQ(ScalePaletteNames::formulaText("1 2 3"), QStringLiteral("1 2 3"));
}

// Beside "G majeur" a French scale reads "G mixolydien"; English keeps its capitals.
TEST(ScalePaletteNamesTest, AScaleAfterItsTonicTakesTheCaseOfTheKeysQuality)
{
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    const struct {
        const Localizer& localizer;
        const char* name;
        const char* shown;
    } cases[] = {
        {english, "Mixolydian", "Mixolydian"},
        {french, "Mixolydien", "mixolydien"},
        {french, "Mixolydien ♭6 (Hindu, Mode V)", "mixolydien ♭6 (Hindu, Mode V)"},
        {french, "Majeure (Ionien)", "majeure (Ionien)"},
        {french, "Man Gong (Ritusen)", "Man Gong (Ritusen)"},
        {french, "In-Sen", "In-Sen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScalePaletteNames::nameAfterTonic(QString::fromUtf8(c.name), c.localizer),
                  QString::fromUtf8(c.shown))
            << c.name;
}

} // namespace
} // namespace qv
