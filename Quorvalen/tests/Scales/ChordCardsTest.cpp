/*
 * Exercises the chord cards and the position chips through the controller and the shared app
 * state. A tap or a play button changes the selected degree in the app, and the bars show that
 * state again as active cards, chips and accessible selection. Playing sends the notes of the
 * picked position to the fake player, or the plain chord when none is picked. The last card and
 * the first chip each stand for having nothing picked.
 */
#include "Scales/ChordCards.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Review/ReviewRequester.h"
#include "Scales/FakeScalesPlayer.h"
#include "Scales/ScalesController.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ChordCardsTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        app.setRootNote(0);
        app.setSelectedScale(*Scale::withID("major"));
    }
    // Counts the active cards, the all-chords card among them, so that a test can prove that one
    // card hands its state to another.
    int activeCards(const DiatonicChordsBar& bar) const
    {
        return static_cast<int>(std::count_if(bar.cards().begin(), bar.cards().end(),
                                              [](const ChordCard* card) { return card->isActive(); }));
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    ReviewRequester review;
    // Declared last because it is built from the four members above and must be destroyed before
    // them.
    ScalesController controller{app, defaults, player, review};
};

TEST_F(ChordCardsTest, ExactlyOneCardIsActiveAndASecondTapDeselects)
{
    DiatonicChordsBar bar(controller);
    bar.resize(600, 200);
    test::renderWidget(bar);
    // No degree is selected at the start, and that is what the last card shows.
    EXPECT_TRUE(bar.cards().back()->isActive());
    EXPECT_EQ(bar.cards()[1]->text(), QStringLiteral("Dm"));
    EXPECT_EQ(bar.cards()[6]->text(), QStringLiteral("Bdim"));

    QTest::mouseClick(bar.cards()[1], Qt::LeftButton, {}, QPoint(10, 10));
    // Degrees count from 1 and cards from 0, so the second card selects degree 2.
    EXPECT_EQ(app.selectedDiatonicDegree(), 2);
    EXPECT_EQ(activeCards(bar), 1);
    EXPECT_TRUE(bar.cards()[1]->isActive());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(bar.cards()[1])->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(bar.cards().back())->state().selected);
    // The same click on an active card clears the degree, which hands the active state back to the
    // last card.
    QTest::mouseClick(bar.cards()[1], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(app.selectedDiatonicDegree(), std::nullopt);
    EXPECT_TRUE(bar.cards().back()->isActive());

    app.setShowSeventhChords(true);
    // The existing bar takes up the new names at once; it is not built again.
    EXPECT_EQ(bar.cards()[1]->text(), QStringLiteral("Dm7"));
}

// The all-chords card keeps the play buttons' room clear: its symbol and title sit
// where the chord cards of its row have their numeral and name.
TEST_F(ChordCardsTest, TheAllChordsCardLinesUpWithTheChordCards)
{
    DiatonicChordsBar bar(controller);
    bar.resize(600, 200);
    test::renderWidget(bar);
    // Returns the first row, from the top, that holds a pixel clearly unlike the card's face, or
    // -1 when there is none. The face colour is read at mid-width in row 4, and the margins of 4
    // rows and 8 columns keep the card's border out of the scan.
    const auto inkTop = [](ChordCard& card) {
        const QImage image = test::renderWidget(card);
        const QColor page = image.pixelColor(image.width() / 2, 4);
        for (int y = 4; y < image.height() - 4; ++y) {
            for (int x = 8; x < image.width() - 8; ++x) {
                if (!test::colorsClose(image.pixelColor(x, y), page, 60)) {
                    return y;
                }
            }
        }
        return -1;
    };
    ChordCard& fifth = *bar.cards()[4];
    ChordCard& all = *bar.cards().back();
    // The ink rows are counted from each card's own top, so they can be compared only between
    // cards of one height.
    ASSERT_EQ(fifth.height(), all.height());
    EXPECT_NEAR(inkTop(all), inkTop(fifth), 4);
}

TEST_F(ChordCardsTest, PlayingSelectsTheDegreeAndPlaysThePickedPositionElseTheChord)
{
    DiatonicChordsBar bar(controller);
    bar.resize(600, 200);
    test::renderWidget(bar);
    // The card was not selected before: its play button selects degree 5 as well as playing it.
    bar.cards()[4]->arpeggioButton()->click();
    EXPECT_EQ(app.selectedDiatonicDegree(), 5);
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].action, "playChord arpeggio");
    // G, B and D are 7, 11 and 2; the notes arrive in rising order, not from the root.
    EXPECT_EQ(player.calls[0].notes, (std::vector<int>{2, 7, 11}));

    // Playing the active card keeps it selected.
    bar.cards()[4]->blockButton()->click();
    EXPECT_EQ(app.selectedDiatonicDegree(), 5);

    app.setSelectedChordPosition(1);
    // The expected notes are read from the app, so this checks that the picked position is what
    // gets played, whatever its frets are.
    const auto notes = app.selectedChordPositions();
    ASSERT_TRUE(notes.has_value());
    bar.cards()[4]->blockButton()->click();
    EXPECT_EQ(player.calls.back().action, "playNotes block");
    EXPECT_EQ(player.calls.back().notes, *notes);
}

TEST_F(ChordCardsTest, DegreesWithoutAChordAreDimmedAndDoNothing)
{
    app.setSelectedScale(*Scale::withID("pentatonicMinor"));
    // Both ways in are tried, the tap and the play call, since each must refuse a degree without a
    // chord by itself.
    controller.tapDegree(1);
    controller.playDegree(1, ChordStyle::block);
    EXPECT_EQ(app.selectedDiatonicDegree(), std::nullopt);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(ChordCardsTest, PositionBarShowsItsEmptyStatesThenTheChips)
{
    ChordPositionBar bar(controller);
    bar.resize(600, 300);
    test::renderWidget(bar);
    // With no degree selected there is nothing to show positions of; this text differs from the
    // one for a chord that has no position.
    EXPECT_EQ(bar.emptyTitle(), localized("scales.positionbar.nochord.title"));

    controller.tapDegree(5);
    const auto positions = app.chordPositions(5);
    // The extra chip in front means no position, so the index of each other chip is its position
    // number.
    ASSERT_EQ(bar.chips().size(), positions.size() + 1);
    EXPECT_TRUE(bar.chips().front()->isActive());
    const auto selected = [](QWidget* chip) {
        return QAccessible::queryAccessibleInterface(chip)->state().selected;
    };
    EXPECT_TRUE(selected(bar.chips().front()));
    QTest::mouseClick(bar.chips()[2], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(app.selectedChordPosition(), 2);
    EXPECT_FALSE(bar.chips().front()->isActive());
    EXPECT_TRUE(bar.chips()[2]->isActive());
    EXPECT_TRUE(selected(bar.chips()[2]));
    EXPECT_FALSE(selected(bar.chips().front()));
    // The lighter chip face: a body title over the fret range, within a 90-point minimum.
    for (ChordCard* chip : bar.chips()) {
        EXPECT_TRUE(chip->isPositionChip());
        EXPECT_EQ(chip->sizeHint().height(), 90);
        EXPECT_EQ(chip->height(), bar.chips().front()->height()) << "one height, with or without a range";
    }
    QTest::mouseClick(bar.chips().front(), Qt::LeftButton, {}, QPoint(10, 10));
    // The front chip clears the choice instead of storing a position 0.
    EXPECT_EQ(app.selectedChordPosition(), std::nullopt);

    // Degree 5 is still selected, but these two strings offer it no position, so the bar changes
    // to its other empty text.
    app.setTuning(*Tuning::named("custom:43,38"));
    EXPECT_EQ(bar.emptyTitle(), localized("scales.positionbar.noposition.title"));
}

} // namespace
} // namespace qv
