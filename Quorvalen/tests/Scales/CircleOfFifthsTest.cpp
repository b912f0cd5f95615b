/*
 * Checks the circle of fifths twice: first as plain functions that turn a place and a minor flag
 * into names, signatures, chords and numerals, then as a widget that plays and shows the picked
 * key. The explorer takes its key from the app's root and scale until a key is picked by link,
 * click or accessible press. A pick plays its tonic and stays until the root changes; it does not
 * alter the app. The last case measures the layout of the info rows.
 */
#include "Scales/CircleOfFifths.h"
#include "MusicTheory/NotationCore.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/CircleOfFifthsExplorer.h"
#include "Scales/FakeScalesPlayer.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

using namespace CircleOfFifths;

TEST(CircleOfFifthsTest, TheTwelvePlacesSpellAsTheCircleDoes)
{
    // Places run clockwise in fifths from C, each with its major key, its relative minor and its
    // signature; a null signature means no accidentals.
    const std::array<std::array<const char*, 3>, 12> places{{
        {"C", "Am", nullptr},
        {"G", "Em", "1♯"},
        {"D", "Bm", "2♯"},
        {"A", "F♯m", "3♯"},
        {"E", "C♯m", "4♯"},
        {"B", "G♯m", "5♯"},
        {"G♭", "E♭m", "6♭"},
        {"D♭", "B♭m", "5♭"},
        {"A♭", "Fm", "4♭"},
        {"E♭", "Cm", "3♭"},
        {"B♭", "Gm", "2♭"},
        {"F", "Dm", "1♭"},
    }};
    for (int place = 0; place < 12; ++place) {
        const auto& [major, minor, signature] = places[static_cast<std::size_t>(place)];
        EXPECT_EQ(keyName({place, false}), major) << place;
        EXPECT_EQ(keyName({place, true}), minor) << place;
        EXPECT_EQ(signatureCount({place, false}),
                  signature ? std::optional<std::string>(signature) : std::nullopt);
        // A major key and its relative minor share one signature.
        EXPECT_EQ(signatureCount({place, true}), signatureCount({place, false})) << place;
    }
    // Place 6 can be written with six sharps or six flats: its cell shows both, while keyName
    // above gives the flat name alone.
    EXPECT_EQ(cellLabel({6, false}), "F♯\nG♭");
    EXPECT_EQ(cellLabel({6, true}), "D♯m\nE♭m");
    EXPECT_EQ(cellLabel({3, true}), "F♯m");
}

TEST(CircleOfFifthsTest, SignaturesFollowTheOrderOfSharpsOrOfFlats)
{
    const auto texts = [](const CircleKey& key) {
        std::string joined;
        for (const Note& note : signatureNotes(key))
            joined += (joined.empty() ? "" : " ") + displayText(note, NotationSystem::anglo);
        return joined;
    };
    // Place 9 is E♭ with three flats and place 3 is A with three sharps. The notes come in the
    // order a signature is written in, not by pitch.
    EXPECT_EQ(texts({9, false}), "B♭ E♭ A♭");
    EXPECT_EQ(texts({3, false}), "F♯ C♯ G♯");
}

TEST(CircleOfFifthsTest, ChordsAndNumeralsOfMajorAndMinorKeys)
{
    const auto names = [](const CircleKey& key) {
        std::vector<std::string> result;
        for (const auto& [numeral, name] : keyChords(key))
            result.push_back(numeral + " " + name);
        return result;
    };
    EXPECT_EQ(names({0, false}),
              (std::vector<std::string>{"I C", "ii Dm", "iii Em", "IV F", "V G", "vi Am", "vii° B°"}));
    // The minor key uses the natural seventh, so its fifth degree is the minor chord v Em, and VII
    // is G.
    EXPECT_EQ(names({0, true}),
              (std::vector<std::string>{"i Am", "ii° B°", "III C", "iv Dm", "v Em", "VI F", "VII G"}));
    const CircleKey aMinor{0, true};
    // A minor's own chords lie on its place and the two beside it, in both rings: D minor at place
    // 11 is iv and F major there is VI.
    EXPECT_EQ(cellNumeral({11, true}, aMinor), "iv");
    EXPECT_EQ(cellNumeral({0, true}, aMinor), "i");
    EXPECT_EQ(cellNumeral({1, true}, aMinor), "v");
    EXPECT_EQ(cellNumeral({11, false}, aMinor), "VI");
    EXPECT_EQ(cellNumeral({0, false}, aMinor), "III");
    EXPECT_EQ(cellNumeral({1, false}, aMinor), "VII");
    // D major has an F♯, which A minor lacks, so its cell gets no numeral.
    EXPECT_EQ(cellNumeral({2, false}, aMinor), std::nullopt);
    // The numeral depends on the key: E minor is v in A minor but iii in C major.
    EXPECT_EQ(cellNumeral({1, true}, CircleKey{0, false}), "iii");
}

TEST(CircleOfFifthsTest, TheKeyOfAScaleDependsOnItsThird)
{
    const auto key = [](int root, const char* id) {
        return keyFromScale(root, Scale::withID(id)->intervals);
    };
    // The scale's own root stays the tonic: D dorian has the notes of C major, yet its minor third
    // makes it D minor, at place 11.
    EXPECT_EQ(key(2, "dorian"), (CircleKey{11, true}));
    EXPECT_EQ(key(5, "lydian"), (CircleKey{11, false}));
    EXPECT_EQ(key(9, "minorNatural"), (CircleKey{0, true}));
    // Four semitones above the root count as the major third, even without a perfect fifth.
    EXPECT_EQ(keyFromScale(7, {0, 2, 4, 6, 8, 10}), (CircleKey{1, false}));
    // With both thirds present, the major one decides.
    EXPECT_EQ(keyFromScale(7, {0, 3, 4, 7}), (CircleKey{1, false}));
    EXPECT_EQ(tonicMidi({0, true}), 33);
    // C at 24 would lie below the open E string, 28, so its tonic is an octave higher.
    EXPECT_EQ(tonicMidi({0, false}), 36);
    EXPECT_EQ(tonicMidi({11, false}), 29);
}

// Holds no explorer: each test sets the root and the scale first and then builds its own on this
// state.
class CircleExplorerTest : public test::TemporaryFolderTest {
protected:
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
};

TEST_F(CircleExplorerTest, PickingPlaysTheTonicAndANewRootBringsTheCircleBack)
{
    app.setRootNote(0);
    app.setSelectedScale(*Scale::withID("major"));
    CircleOfFifthsExplorer explorer(app, player);
    explorer.resize(900, 420);
    const QImage image = test::renderWidget(explorer);
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/scales-circle.png"));
    EXPECT_EQ(explorer.currentKey(), (CircleKey{0, false}));

    // The relative link of C major picks A minor and plays A1.
    static_cast<QAbstractButton*>(explorer.links()[0])->click();
    EXPECT_EQ(explorer.currentKey(), (CircleKey{0, true}));
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].action, "playSequence");
    EXPECT_EQ(player.calls[0].notes, std::vector<int>{33});
    // The pick lives in the explorer; the app keeps its root C.
    EXPECT_EQ(app.rootNote(), 0);

    // A click on a cell of the wheel picks it, also again.
    const QPointF cell = CircleOfFifthsExplorer::cellCentre({11, false});
    // The centre is given in the circle's own coordinates, and the cell there is a child widget
    // that takes the click itself.
    QWidget* cellButton = explorer.circle()->childAt(cell.toPoint());
    ASSERT_NE(cellButton, nullptr);
    QTest::mouseClick(cellButton, Qt::LeftButton);
    // A second click does not undo the pick but plays the tonic again, so the link and two clicks
    // make three calls.
    QTest::mouseClick(cellButton, Qt::LeftButton);
    EXPECT_EQ(explorer.currentKey(), (CircleKey{11, false}));
    EXPECT_EQ(player.calls.back().notes, std::vector<int>{29});
    EXPECT_EQ(player.calls.size(), 3u);

    // A change of the app that does not touch the root leaves the pick alone.
    app.setShowFingering(false);
    EXPECT_TRUE(explorer.picked().has_value());
    app.setRootNote(9);
    EXPECT_FALSE(explorer.picked().has_value());
    // With the pick gone, the key follows the app again: A major, at place 3.
    EXPECT_EQ(explorer.currentKey(), (CircleKey{3, false}));
}

TEST_F(CircleExplorerTest, EachCellIsAnAccessibleButtonSpeakingItsKeyAndSignature)
{
    app.setRootNote(9);
    app.setSelectedScale(*Scale::withID("minorNatural"));
    CircleOfFifthsExplorer explorer(app, player);
    QAccessibleInterface* wheel = QAccessible::queryAccessibleInterface(explorer.circle());
    ASSERT_NE(wheel, nullptr);
    // Twelve places in two rings, major and minor.
    ASSERT_EQ(wheel->childCount(), 24);
    std::map<QString, QAccessibleInterface*> cells;
    for (int i = 0; i < wheel->childCount(); ++i) {
        QAccessibleInterface* cell = wheel->child(i);
        EXPECT_EQ(cell->role(), QAccessible::Button);
        EXPECT_EQ(cell->text(QAccessible::Description), localized("a11y.circle.key.hint"));
        EXPECT_TRUE(
            cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A repeated name would overwrite its earlier entry, so the size checked below proves that
        // the names are distinct.
        cells[cell->text(QAccessible::Name)] = cell;
    }
    ASSERT_EQ(cells.size(), 24u) << "every cell has a name of its own";
    const QString none = localized("scales.circle.signature.none");
    // Place 6 speaks its flat names, although it shows both spellings.
    for (const QString& name :
         {QStringLiteral("C, ") + none, QStringLiteral("Am, ") + none, QStringLiteral("G\u266D, 6\u266D"),
          QStringLiteral("E\u266Dm, 6\u266D"), QStringLiteral("F\u266Fm, 3\u266F")})
        EXPECT_TRUE(cells.contains(name)) << name.toStdString();
    // Reads the state of each cell anew, so it can be called before and after a press. The full
    // list is returned, so a second selected cell would show up as well.
    const auto selected = [&] {
        QStringList names;
        for (const auto& [name, cell] : cells)
            if (cell->state().selected)
                names << name;
        return names;
    };
    EXPECT_EQ(selected(), QStringList{QStringLiteral("Am, ") + none});

    // Pressing through assistive technology picks the key and plays its tonic.
    cells.at(QStringLiteral("E\u266D, 3\u266D"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // E♭ has three flats and sits at place 9.
    EXPECT_EQ(explorer.currentKey(), (CircleKey{9, false}));
    ASSERT_FALSE(player.calls.empty());
    EXPECT_EQ(player.calls.back().action, "playSequence");
    // The selection has moved: A minor, selected from the scale before, is no longer in the list.
    EXPECT_EQ(selected(), QStringList{QStringLiteral("E\u266D, 3\u266D")});
}

// Each info row stands its caption and its value on one baseline, whatever their sizes.
TEST_F(CircleExplorerTest, TheInfoRowsStandTheirLabelAndValueOnOneBaseline)
{
    app.setRootNote(0);
    app.setSelectedScale(*Scale::withID("major"));
    CircleOfFifthsExplorer explorer(app, player);
    explorer.resize(900, 420);
    test::renderWidget(explorer);
    BrandMusicText::Options semibold;
    // Has to match the weight the value buttons are painted in, because their baseline is worked
    // out from the font.
    semibold.weight = BrandWeight::semibold;
    const QFontMetricsF caption(BrandType::textFont(BrandType::label()));
    int rows = 0;
    for (const BrandSectionLabel* label : explorer.findChildren<BrandSectionLabel*>()) {
        // The width of 130 tells the captions of the info rows from other section labels. A new
        // caption width has to be changed here too, or no row is measured.
        if (label->width() != 130)
            continue;
        // The caption is centred in its label, so half the spare height lies above it: a label 20
        // high with a font height of 14 and an ascent of 11 has its baseline at 3 + 11 = 14.
        const double labelBaseline = label->y() + (label->height() - caption.height()) / 2 + caption.ascent();
        // Looks at direct children alone, since positions can be compared only within one parent.
        for (const QWidget* value :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (value == label)
                continue;
            // Starts from the top of the value and adds the baseline inside it. A music label can
            // tell its own; any other sibling is taken to be a button, so a new kind of widget in
            // a row needs a branch of its own.
            double valueBaseline = value->y();
            if (const auto* music = qobject_cast<const BrandMusicLabel*>(value))
                valueBaseline += music->firstBaseline(music->size());
            else
                valueBaseline += BrandMusicText::baselineIn(
                    QRectF(0, 0, value->width(), value->height() - 2),
                    static_cast<const QAbstractButton*>(value)->text(), BrandType::body(), semibold);
            // Widgets stand on whole pixels while font measures are fractions, so a difference of
            // half a pixel is allowed.
            EXPECT_NEAR(labelBaseline, valueBaseline, 0.51) << label->accessibleName().toStdString();
            ++rows;
        }
    }
    // Makes sure the loops compared four values; had the width filter matched nothing, the checks
    // above would never have run.
    EXPECT_EQ(rows, 4);
}

} // namespace
} // namespace qv
