/*
 * Drives the arpeggio explorer as a user would: a position is chosen, played against a hand-driven
 * clock, read through accessibility and painted to an image. The fixture starts from C major, so
 * the expected notes, frets and chip texts belong to C major 7. Choosing a position enables
 * playing, playing sends the notes to the fake player, and the clock then moves the ring from note
 * to note. Later cases change the scale, tuning or appearance and check what the explorer shows.
 */
#include "Scales/ArpeggiosExplorer.h"
#include "Audio/FakeScheduler.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/ArpeggioPositionChip.h"
#include "Scales/FakeScalesPlayer.h"
#include "Settings/PaletteManager.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {
namespace {

class ArpeggiosExplorerTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        app.setRootNote(0);
        app.setSelectedScale(*Scale::withID("major"));
        auto owned = std::make_unique<test::FakeScheduler>();
        // The explorer takes ownership of the scheduler, so this plain pointer is kept to drive
        // the time and is valid as long as the explorer lives.
        clock = owned.get();
        explorer = std::make_unique<ArpeggiosExplorer>(app, player, palette, std::move(owned));
        explorer->resize(1000, 400);
        test::renderWidget(*explorer);
    }

    // Members are built from top to bottom and destroyed in reverse: the app and the palette need
    // the defaults, and the explorer, declared last, goes before the objects it was given.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    PaletteManager palette{defaults};
    test::FakeScheduler* clock = nullptr;
    std::unique_ptr<ArpeggiosExplorer> explorer;
};

TEST_F(ArpeggiosExplorerTest, AWindowPlaysUpAndDownAndItsRingEndsAfterTheLastNote)
{
    EXPECT_FALSE(explorer->playButton()->isEnabled());
    explorer->selectPosition(0);
    EXPECT_TRUE(explorer->playButton()->isEnabled());
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    test::renderWidget(*explorer).save(QStringLiteral(QV_TEST_OUTPUT_DIR "/scales-arpeggios.png"));
    explorer->playChosen();
    ASSERT_EQ(player.calls.size(), 1u);
    // Seven notes rise from 31 to 48 and six fall back; the top note is not repeated, which gives
    // thirteen.
    EXPECT_EQ(player.calls[0].notes, (std::vector<int>{31, 35, 36, 40, 43, 47, 48, 47, 43, 40, 36, 35, 31}));
    // Advancing by nothing runs what is due at once, which is the ring on the first note.
    clock->advance(0);
    EXPECT_EQ(explorer->playing()->midi, 31);
    // Notes start 0.16 seconds apart, so six steps reach the seventh note, the top one.
    clock->advance(0.16 * 6);
    EXPECT_EQ(explorer->playing()->midi, 48);
    // The thirteenth note starts at 12 * 0.16 = 1.92 and its ring lasts another half second, to
    // 2.42. The clock stands at 0.96 here, so this stops at 2.41 and the next step passes the end
    // at 2.43.
    clock->advance(2.42 - 0.96 - 0.01);
    EXPECT_TRUE(explorer->playing().has_value());
    clock->advance(0.02);
    EXPECT_FALSE(explorer->playing().has_value());

    // Picking a degree, also the same one, goes back to the whole neck.
    explorer->selectDegree(0);
    EXPECT_FALSE(explorer->chosenPosition().has_value());
    EXPECT_FALSE(explorer->playButton()->isEnabled());
    // No seventh chords are built on the five notes of this scale, so the list becomes empty.
    app.setSelectedScale(*Scale::withID("pentatonicMinor"));
    EXPECT_TRUE(explorer->chords().empty());
}

TEST_F(ArpeggiosExplorerTest, PositionChipsSpeakTheirWindowAndScrollRatherThanWidenTheExplorer)
{
    // Looks the chips up afresh on each call, so that no pointer outlives a change of position or
    // tuning.
    const auto chips = [&] {
        return explorer->positionPicker()->widget()->findChildren<ArpeggioPositionChip*>();
    };
    // Chip 0 stands for the whole neck, so position i has chip i + 1.
    ASSERT_EQ(chips().size(), explorer->positions().size() + 1);
    explorer->selectPosition(0);
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(chips()[1]);
    EXPECT_EQ(first->role(), QAccessible::Button);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Position 1"));
    // C is at fret 3 of the A string (33 + 3 = 36); the window reaches from one fret below it to
    // three above.
    EXPECT_EQ(first->text(QAccessible::Value), QStringLiteral("A · 2–6"));
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(chips()[0])->state().selected);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chips()[0])->text(QAccessible::Value),
              QStringLiteral("0–20"));
    // A chip keeps its natural size: a control-size title over a caption line.
    EXPECT_LT(chips()[1]->sizeHint().height(), 44);
    // A window the chord does not have shows the whole neck and marks no chip.
    explorer->selectPosition(9);
    for (ArpeggioPositionChip* chip : chips()) {
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(chip)->state().selected);
    }
    EXPECT_FALSE(explorer->playButton()->isEnabled());

    // Six strings give more windows than the explorer is wide: the chips scroll
    // sideways, without scroll bars, instead of widening it.
    app.setTuning(*Tuning::named("custom:48,43,38,33,28,23"));
    const int wide = explorer->positionPicker()->widget()->sizeHint().width();
    const int narrowest = explorer->minimumSizeHint().width();
    // An explorer that made room for every chip could not be narrower than this sum.
    EXPECT_LT(narrowest, explorer->playButton()->sizeHint().width() + 12 + wide);
    explorer->resize(narrowest, 400);
    test::renderWidget(*explorer);
    EXPECT_LT(explorer->positionPicker()->width(), wide);
    EXPECT_EQ(explorer->positionPicker()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The neck keeps its dark wood in the light appearance: the "3" on the faint disc of the open
// E string, outside the first window of C major 7, reads on it as it does in the dark one.
TEST_F(ArpeggiosExplorerTest, TheFaintDiscsLabelsReadOnTheDarkNeckInBothAppearances)
{
    explorer->selectPosition(0);
    auto* neck = explorer->findChild<QWidget*>(QStringLiteral("scales.arpeggios.neck"));
    ASSERT_NE(neck, nullptr);
    // Frets 0 to 20 fill 21 slots and four strings leave three gaps. The open E string is the
    // bottom one, three gaps down, and its disc is centred in the first slot.
    const double slot = (neck->width() - 34) / 21.0;
    const double spacing = (neck->height() - 48) / 3.0;
    const QPoint centre(static_cast<int>(std::lround(26 + slot / 2)),
                        static_cast<int>(std::lround(3 * spacing + 14)));
    std::map<BrandAppearance::Mode, double> lightest;
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::setAdaptive(true);
        BrandAppearance::apply(mode);
        const QImage picture = test::renderWidget(*neck);
        // Takes the highest luminance in a 9 by 9 pixel square around the disc's centre, which is
        // the label's ink when that is lighter than the disc. A new map entry starts at 0.
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                lightest[mode] =
                    std::max(lightest[mode],
                             brandLuminance(QColor(picture.pixel(centre + QPoint(dx, dy)))).value_or(0));
    }
    // The appearance is set through static calls, so it is put back before other tests paint.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
    // This floor proves that a light label was found at all; without it, two pictures with no
    // label would also agree.
    EXPECT_GT(lightest[BrandAppearance::Mode::dark], 0.2);
    EXPECT_NEAR(lightest[BrandAppearance::Mode::light], lightest[BrandAppearance::Mode::dark], 0.02);
}

} // namespace
} // namespace qv
