/*
 * Checks that chord, key and string names keep their letters in an app that runs in French, while
 * words such as majeur and Augmenté are translated. The same names are gathered from the chord
 * cards, the arpeggios, the circle of fifths and the triads, both as painted text and as spoken by
 * accessibility. The root is pitch class 1, whose two spellings also show which one each screen
 * chooses: D♭ for the scale's chords and C♯ for the triads.
 */
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Review/ReviewRequester.h"
#include "Scales/ArpeggioPositionChip.h"
#include "Scales/Arpeggios.h"
#include "Scales/ArpeggiosExplorer.h"
#include "Scales/ChordCards.h"
#include "Scales/CircleOfFifths.h"
#include "Scales/CircleOfFifthsExplorer.h"
#include "Scales/FakeScalesPlayer.h"
#include "Scales/ScalesController.h"
#include "Scales/TriadsExplorer.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/State/AppState.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class ChordExplorerNamesInFrench : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp returns from it and keeps the test body from running, so the state
        // below is set in French only.
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
        app.setRootNote(1);
        app.setSelectedScale(*Scale::withID("major"));
        app.setShowSeventhChords(true);
    }

    // The settings file lies in the temporary folder of the base class, which is built before
    // these members, so no saved choice of the user reaches the test.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    ReviewRequester review;
    ScalesController controller{app, defaults, player, review};
    PaletteManager palette{defaults};
};

// The chord cards, the arpeggios and the circle write chords and keys with letters, seen and
// heard alike, as every other screen names its notes.
TEST_F(ChordExplorerNamesInFrench, ChordAndKeyNamesKeepTheirLetters)
{
    DiatonicChordsBar bar(controller);
    CircleOfFifthsExplorer circle(app, player);
    // The pitch classes and the spelling map have to belong to the same root: the map is what
    // turns pitch class 1 into D♭.
    const auto arpeggios = Arpeggios::chords(app.selectedScale().pitchClasses(1), app.spellingMap());
    // The table below reads entries 0 and 4, so a shorter list has to stop the test here.
    ASSERT_EQ(arpeggios.size(), 7u);
    QAccessibleInterface* wheel = QAccessible::queryAccessibleInterface(circle.circle());
    ASSERT_NE(wheel, nullptr);
    // Stays empty when no cell is found, and the spoken cell row of the table then fails by
    // comparison.
    QString flatCell;
    for (int i = 0; i < wheel->childCount(); ++i)
        if (wheel->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("E♭m")))
            flatCell = wheel->child(i)->text(QAccessible::Name);

    // Each row pairs a text with what it must be, and its first field names the row when it fails.
    // Circle keys are given as place and minor flag: place 7 is D♭, and place 6 carries two names.
    // The chord at index 6 of C major is its seventh degree, B°.
    const struct {
        const char* what;
        QString shown;
        QString expected;
    } cases[] = {
        {"first chord card", bar.cards()[0]->accessibleName(), QStringLiteral("I D♭maj7")},
        {"last chord card", bar.cards()[6]->accessibleName(), QStringLiteral("vii° Cm7♭5")},
        {"first arpeggio", QString::fromStdString(arpeggios[0].name), QStringLiteral("D♭maj7")},
        {"fifth arpeggio", QString::fromStdString(arpeggios[4].name), QStringLiteral("A♭7")},
        {"circle key", QString::fromStdString(CircleOfFifths::keyName({7, false})), QStringLiteral("D♭")},
        {"two-name cell", QString::fromStdString(CircleOfFifths::cellLabel({6, true})),
         QStringLiteral("D♯m\nE♭m")},
        {"circle chord", QString::fromStdString(CircleOfFifths::keyChords({0, false})[6].second),
         QStringLiteral("B°")},
        {"spoken cell", flatCell, QStringLiteral("E♭m, 6♭")},
        {"panel title", circle.panelTitle(), QStringLiteral("D♭ majeur")},
        {"relative link", static_cast<QAbstractButton*>(circle.links()[0])->text(), QStringLiteral("B♭m")},
        {"note elsewhere", QString::fromStdString(NoteNaming::pitchClassName(1, true)), QStringLiteral("D♭")},
    };
    // Compared as standard strings, so that a failure prints both texts readably.
    for (const auto& c : cases)
        EXPECT_EQ(c.shown.toStdString(), c.expected.toStdString()) << c.what;
}

// The arpeggio and triad explorers are chord explorers too: their strings, roots, titles and
// positions keep the letters of the chord names beside them.
TEST_F(ChordExplorerNamesInFrench, TheArpeggioAndTriadExplorersNameStringsAndRootsWithLetters)
{
    ArpeggiosExplorer arpeggios(app, player, palette);
    QStringList chips;
    for (auto* chip : arpeggios.findChildren<ArpeggioPositionChip*>())
        chips << QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Value);
    // The whole neck comes first, then the windows around D♭: fret 4 of the A string, 9 of E and
    // 11 of D, each from one fret below the root to three above.
    EXPECT_EQ(chips.join(QStringLiteral(" | ")).toStdString(), "0–20 | A · 3–7 | E · 8–12 | D · 10–14");
    // Each string is a semitone below the usual 28, 33, 38, 43. These names use the plain number
    // sign, unlike the chord names.
    EXPECT_EQ(Arpeggios::stringNames({27, 32, 37, 42}), (std::vector<std::string>{"D#", "G#", "C#", "F#"}))
        << "the neck's string names";

    TriadsExplorer triads(app, player, palette);
    // The triads spell pitch class 1 as C♯, so the third is E♯ and keeps the letter E.
    EXPECT_EQ(triads.title().toStdString(), "C♯ — C♯ · E♯ · G♯");
    std::vector<QAbstractButton*> roots;
    // The root buttons share one accessible name, the localized word for root, so they are found
    // by it and told apart by their text.
    for (auto* button : triads.findChildren<QAbstractButton*>())
        if (button->accessibleName() == localized("palette.role.root"))
            roots.push_back(button);
    // There is one button for each pitch class, in order, so index 3 is E♭ and index 7 is G.
    ASSERT_EQ(roots.size(), 12u);
    EXPECT_EQ(roots[3]->text().toStdString(), "E♭");
    EXPECT_EQ(roots[7]->text().toStdString(), "G");
    triads.setRoot(9);
    EXPECT_EQ(triads.title().toStdString(), "A — A · C♯ · E") << "no space after a bare root";
    const auto cells = triads.shapeCells();
    ASSERT_FALSE(cells.empty());
    // E5, A4 and A8 are a string and a fret, not an octave: 28 + 5 = 33 is A, 33 + 4 = 37 is C♯
    // and 33 + 8 = 41 is E♯.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cells.back())->text(QAccessible::Name).toStdString(),
              "A Augmenté, E5 · A4 · A8")
        << "spoken as seen";
}

} // namespace
} // namespace qv
