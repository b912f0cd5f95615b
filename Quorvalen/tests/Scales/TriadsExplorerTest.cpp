/*
 * Drives the triads explorer through playing, selecting, resizing and changes of app state, then
 * checks what it shows, what it reports to accessibility tools and which pixels it paints. The
 * fixture builds it on a real app state with a fake player that records the notes and a fake
 * scheduler that moves only when a test advances it. Widgets are rendered before geometry or
 * pixels are read. Several tests repeat the neck's or the picker's layout arithmetic, so a change
 * to those measures must be made here too.
 */
#include "Scales/TriadsExplorer.h"
#include "Audio/FakeScheduler.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/FakeScalesPlayer.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPoint>

#include <QAccessible>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {
namespace {

class TriadsExplorerTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        app.setRootNote(0);
        app.setSelectedScale(*Scale::withID("major"));
        auto owned = std::make_unique<test::FakeScheduler>();
        // The explorer takes ownership of the scheduler, so this plain pointer is kept for the
        // tests and is valid only while the explorer holds it.
        clock = owned.get();
        explorer = std::make_unique<TriadsExplorer>(app, player, palette, std::move(owned));
        explorer->resize(900, 700);
        test::renderWidget(*explorer);
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
    test::FakeScalesPlayer player;
    PaletteManager palette{defaults};
    test::FakeScheduler* clock = nullptr;
    // Declared last so that it is destroyed first, before the app state, player and palette it was
    // built on.
    std::unique_ptr<TriadsExplorer> explorer;
};

TEST_F(TriadsExplorerTest, PlayingLightsEachNoteInTurnAndASecondPlayRestarts)
{
    // Saving an image does not create missing folders, so the output folder is made first.
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    test::renderWidget(*explorer).save(QStringLiteral(QV_TEST_OUTPUT_DIR "/scales-triads.png"));
    // The last three numbers are frets: 8 on the string tuned to 28 gives 36, then 7 and 10 on the
    // next string, tuned to 33, give 40 and 43.
    const BassTriadShape cMajor{0, BassTriadQuality::major, 8, 7, 10};
    explorer->play(cMajor);
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].notes, (std::vector<int>{36, 40, 43}));
    clock->advance(0);
    EXPECT_EQ(explorer->playingMidi(), 36);
    clock->advance(0.2);
    EXPECT_EQ(explorer->playingMidi(), 40);
    // A new play before the end: the old steps stay silent.
    const BassTriadShape other = *explorer->view().displayedShape();
    // The same three notes one string pair higher: 33 + 3 = 36, 38 + 2 = 40 and 38 + 5 = 43. The
    // first play has only reached 40, so its last note and its end are still to come when this one
    // starts.
    explorer->play(BassTriadShape{1, BassTriadQuality::major, 3, 2, 5});
    clock->advance(0);
    EXPECT_EQ(explorer->playingMidi(), 36);
    clock->advance(0.37);
    EXPECT_EQ(explorer->playingMidi(), 43);
    clock->advance(0.45);
    EXPECT_EQ(explorer->playingMidi(), std::nullopt);
    // Playing a shape also displays it, which is why the earlier displayed shape was copied before
    // the second play.
    EXPECT_EQ(explorer->view().displayedShape()->lowString, 1);
    EXPECT_NE(other.lowString, 1);
}

TEST_F(TriadsExplorerTest, ItsOwnRootGivesWayToANewTonicButThePairAndQualityStay)
{
    // Index 1 is the middle string pair. The entry is an optional, empty where a shape is absent,
    // so this relies on C minor having one there.
    explorer->select(*BassTriadShape::generate(0, BassTriadQuality::minor, {28, 33, 38, 43})[1]);
    explorer->setRoot(7);
    EXPECT_EQ(explorer->title().toStdString(), "Gm — G · B♭ · D");
    app.setRootNote(2);
    EXPECT_EQ(explorer->ownRoot(), std::nullopt);
    EXPECT_EQ(explorer->view().displayedShape()->quality, BassTriadQuality::minor);
    EXPECT_EQ(explorer->view().displayedShape()->lowString, 1);
    // One cell per present shape of the three pairs; the others show a dash.
    std::size_t present = 0;
    for (BassTriadQuality quality : allBassTriadQualities)
        for (const auto& shape : BassTriadShape::generate(2, quality, {28, 33, 38, 43}))
            present += shape.has_value();
    EXPECT_LT(present, 12u);
    EXPECT_EQ(explorer->shapeCells().size(), present);
    auto* cell = static_cast<QAbstractButton*>(explorer->shapeCells().front());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(cell);
    EXPECT_FALSE(spoken->state().selected);
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(explorer->view().selected.has_value());
    EXPECT_TRUE(spoken->state().selected) << "the displayed shape is spoken as selected";
}

// Only the root buttons, the shape cells and what they hold speak: the labels and
// headers they stand under, the pairs' names and the dashes of absent shapes are
// only seen.
// The wide picker is one row with its buttons 6 apart; short of room the label goes
// above a row of buttons 4 apart, and the row is not kept by squeezing its gaps.
TEST_F(TriadsExplorerTest, RootButtonsStandSixApartBesideTheLabelAndFourApartUnderIt)
{
    const auto roots = [&] {
        // The search returns buttons in object tree order, so they are sorted by their x within
        // the explorer before neighbours are compared.
        std::vector<QWidget*> buttons;
        for (auto* button : explorer->findChildren<QAbstractButton*>())
            if (button->accessibleName() == localized("palette.role.root"))
                buttons.push_back(button);
        std::sort(buttons.begin(), buttons.end(), [&](QWidget* a, QWidget* b) {
            return a->mapTo(explorer.get(), QPoint()).x() < b->mapTo(explorer.get(), QPoint()).x();
        });
        return buttons;
    };
    QWidget* label = explorer->findChildren<BrandSectionLabel*>().front();
    // The width of the one-line picker: the label's holder, a gap of 6, then the buttons with 11
    // gaps of 6 between the twelve.
    const int rowWidth = [&] {
        const auto buttons = roots();
        int width = 0;
        for (QWidget* button : buttons)
            width += button->sizeHint().width();
        return label->parentWidget()->sizeHint().width() + 6 + width + 11 * 6;
    }();
    const struct {
        int width, gap;
        bool besideLabel;
    } cases[] = {{rowWidth + 40, 6, true}, {rowWidth - 10, 4, false}, {rowWidth - 60, 4, false}};
    for (const auto& c : cases) {
        explorer->resize(c.width, 700);
        test::renderWidget(*explorer);
        const auto buttons = roots();
        ASSERT_EQ(buttons.size(), 12u);
        for (std::size_t i = 1; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->mapTo(explorer.get(), QPoint()).x()
                          - buttons[i - 1]->mapTo(explorer.get(), QPoint()).x() - buttons[i - 1]->width(),
                      c.gap)
                << c.width;
        const QRect labelArea(label->mapTo(explorer.get(), QPoint()), label->size());
        const int firstTop = buttons.front()->mapTo(explorer.get(), QPoint()).y();
        // The label's last pixel row lies above the first button's top only when the label stands
        // over the row, so one comparison covers both arrangements.
        EXPECT_EQ(labelArea.bottom() < firstTop, !c.besideLabel) << c.width;
    }
}

TEST_F(TriadsExplorerTest, LabelsAndHeadersAreSeenButNotSpoken)
{
    // A hidden widget also reports itself as invisible, so the explorer has to be shown before
    // that flag says anything about silence.
    explorer->show();
    // Widgets waiting for deferred deletion are still children of the grid and would upset the
    // count below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto cells = explorer->shapeCells();
    ASSERT_FALSE(cells.empty());
    QWidget* grid = cells.front()->parentWidget();
    int silent = 0;
    // Direct children only, so that parts inside a cell are not counted as grid entries.
    for (QWidget* child : grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(cells.begin(), cells.end(), child) != cells.end()) {
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(child)->state().invisible);
            continue;
        }
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(child)->state().invisible)
            << child->metaObject()->className();
        ++silent;
    }
    EXPECT_EQ(silent + static_cast<int>(cells.size()), 4 + 3 * 5)
        << "a header per quality, then a name and four entries per string pair";
    // A label is silent with the decorative widget that holds it.
    for (auto* label : explorer->findChildren<BrandSectionLabel*>()) {
        bool hidden = false;
        // Walks up from the label until something silent is found, stopping short of the explorer
        // itself.
        for (QWidget* widget = label; widget != explorer.get() && !hidden; widget = widget->parentWidget()) {
            hidden = QAccessible::queryAccessibleInterface(widget)->state().invisible;
        }
        EXPECT_TRUE(hidden) << label->accessibleName().toStdString();
    }
}

TEST_F(TriadsExplorerTest, TheNeckOverviewIsASilentPictureWithTheNutOnThePlayingHandsSide)
{
    auto* neck = explorer->findChild<QWidget*>(QStringLiteral("scales.triads.neck"));
    ASSERT_NE(neck, nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(neck)->state().invisible);
    EXPECT_EQ(neck->height(), 162) << "four strings";
    const QColor brass = BrandColor::brass().color(neck);
    // The neck has 16 equal slots starting at x 26, the first for the open strings, and the nut
    // closes that slot. At a width of 834 a slot is 50, so the nut is at 76 and its mirror image
    // at 758.
    const int nut = static_cast<int>(std::lround(26 + (neck->width() - 34) / 16.0));
    const int mirrored = neck->width() - nut;
    for (bool leftHanded : {false, true}) {
        app.setIsLeftHanded(leftHanded);
        const QImage picture = test::renderWidget(*neck);
        // Halfway between the two highest strings, clear of every note.
        EXPECT_TRUE(test::colorsClose(picture.pixel(leftHanded ? mirrored : nut, 33), brass, 10))
            << leftHanded;
        EXPECT_FALSE(test::colorsClose(picture.pixel(leftHanded ? nut : mirrored, 33), brass, 10))
            << leftHanded;
    }
}

// The neck keeps its dark wood in the light appearance: the "5" on the faint disc of the open
// E string's third fret (G, outside the displayed C shape) must still read on it.
TEST_F(TriadsExplorerTest, TheFaintDiscsLabelsReadOnTheDarkNeckInBothAppearances)
{
    auto* neck = explorer->findChild<QWidget*>(QStringLiteral("scales.triads.neck"));
    ASSERT_NE(neck, nullptr);
    const double slot = (neck->width() - 34) / 16.0;
    // Slot 3 is the third fret and row 3 the lowest string. At a width of 834 the centre is 26 +
    // 150 + 25 = 201 across and 128 down.
    const QPoint centre(static_cast<int>(std::lround(26 + 3 * slot + slot / 2)), 3 * 38 + 14);
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::setAdaptive(true);
        BrandAppearance::apply(mode);
        const QImage picture = test::renderWidget(*neck);
        // The centre pixel may miss the digit's strokes, so the lightest of the 11 by 11 pixels
        // around it stands for the label. A colour without a luminance counts as 0.
        double lightest = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                lightest = std::max(
                    lightest, brandLuminance(QColor(picture.pixel(centre + QPoint(dx, dy)))).value_or(0));
        EXPECT_GT(lightest, 0.4) << (mode == BrandAppearance::Mode::light ? "light" : "dark");
    }
    // The appearance is static state that outlives this test, so it is put back for the tests that
    // follow. The loop uses EXPECT, which does not return on failure, so these lines are still
    // reached.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
}

} // namespace
} // namespace qv
