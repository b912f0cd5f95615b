/*
 * Exercises the read-only chart grid through its accessible elements, its keyboard handling and
 * its header layout. The accessible children are the passage chips, the edit button and then four
 * beats for each cell, so with two chips a beat is child 3 + 4 * cell + beat. A bar is shown once
 * even when it is played several times, so selections name a bar and a beat while seeks name a
 * position in the played order. Selections leave the grid as signals, and the owner answers by
 * setting new inputs.
 */
#include "BackingScreen/BackingChartGridView.h"
#include "BackingWidgets/ChordLabels.h"
#include "BackingWidgets/SectionLook.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Action = QAccessibleActionInterface;

// The chart grid of the track screen, read only: passage A plays bars 0 and 1 twice, shown
// once; passage B's bar 2 is the fifth bar played. Bar 1 plays and the cursor stands on it.
class ChartGridAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChartGridInputs inputs;
        inputs.chart =
            std::get<ChordChart>(parseChartText("[A] |: C | F7 :| [B] G7", "Song", Meter::fourFour));
        inputs.order = {0, 1, 0, 1, 2};
        inputs.playingBar = 1;
        // This is an index into the order above: entry 3 is bar 1 on its second pass, which agrees
        // with playingBar.
        inputs.playingPlayed = 3;
        inputs.cursor = 1;
        inputs.selectedBar = 0;
        inputs.selectedBeat = 2;
        grid.setInputs(inputs);
        grid.resize(760, 200);
        grid.show();
        // Pending show and resize events are handled first, because the tests hit-test the
        // elements by their rectangles.
        QApplication::processEvents();
        shown = QAccessible::queryAccessibleInterface(&grid);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(shown, nullptr);
    }

    // Expected chord names come from the same label function and localizer as the application's,
    // so the checks hold in whatever language is loaded.
    static QString spoken(const char* chord)
    {
        return QString::fromStdString(chordAccessibilityLabel(chord, Localizer::shared()));
    }

    BackingChartGridView grid;
    // Qt's accessibility cache owns the interface, so the fixture must not delete it.
    QAccessibleInterface* shown = nullptr;
};

TEST_F(ChartGridAccessibleTest, TheChipsTheEditButtonThenEveryBeatOfEveryCellInPlayedOrder)
{
    ASSERT_EQ(grid.layout().items.size(), 3u);
    // Two chips, one edit button and three cells of four beats make 15 children, although five
    // bars are played.
    ASSERT_EQ(shown->childCount(), 2 + 1 + 3 * 4);
    for (int chip = 0; chip < 2; ++chip) {
        QAccessibleInterface* passage = shown->child(chip);
        // Passage A is the playing one because it contains bar 1.
        const bool playing = chip == 0;
        EXPECT_EQ(passage->role(), QAccessible::StaticText);
        const QString name = SectionLook::name(std::string(chip == 0 ? "A" : "B"));
        // The number of passes is spoken only for a passage played more than once, so B has its
        // bare name.
        EXPECT_EQ(passage->text(QAccessible::Name),
                  chip == 0 ? name + ", " + localizedFormat("a11y.sections.passes", {2}) : name)
            << "A plays twice";
        EXPECT_EQ(passage->state().selected, playing) << chip;
        EXPECT_EQ(passage->text(QAccessible::Value), playing ? localized("a11y.demo.playing") : QString());
        // Hit testing the centre must return the very same interface object, not just an equal
        // one.
        EXPECT_EQ(shown->childAt(passage->rect().center().x(), passage->rect().center().y()), passage);
    }
    QAccessibleInterface* edit = shown->child(2);
    EXPECT_EQ(edit->text(QAccessible::Name), localized("backing.grid.edit"));
    EXPECT_EQ(edit->text(QAccessible::Description), localized("backing.grid.edit.help")) << "its tooltip";
    QSignalSpy edits(&grid, &BackingChartGridView::editRequested);
    edit->actionInterface()->doAction(Action::pressAction());
    EXPECT_EQ(edits.count(), 1);

    struct Case {
        int child;
        std::int64_t bar;
        std::int64_t beat;
        QString value;
        bool selected;
    };
    // Child 7 is 3 + 4 * 1 + 0, the first beat of bar 1, and child 14 is the last beat of bar 2.
    // The value names the chord, then the passage if one starts there, then the repeat sign, the
    // playing state and the cursor. A beat without a chord of its own says that its slot is empty.
    // Child 5 is the beat selected in SetUp.
    const std::vector<Case> cases = {
        {3, 0, 0,
         spoken("C") + ", " + SectionLook::name(std::string("A")) + ", "
             + localized("backing.a11y.bar.repeatStart"),
         false},
        {5, 0, 2, localized("backing.a11y.slot.empty"), true},
        {7, 1, 0,
         spoken("F7") + ", " + localized("backing.a11y.bar.repeatEnd") + ", "
             + localized("backing.a11y.bar.playing") + ", " + localized("backing.a11y.bar.cursor"),
         false},
        {11, 2, 0, spoken("G7") + ", " + SectionLook::name(std::string("B")), false},
        {14, 2, 3, localized("backing.a11y.slot.empty"), false},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* beat = shown->child(c.child);
        ASSERT_NE(beat, nullptr) << c.child;
        // Looking up a child by index and asking for its index must agree.
        EXPECT_EQ(shown->indexOfChild(beat), c.child);
        EXPECT_EQ(beat->role(), QAccessible::Button);
        EXPECT_EQ(beat->text(QAccessible::Name), BarCell::slotLabel(c.bar, c.beat)) << c.child;
        EXPECT_EQ(beat->text(QAccessible::Help), localized("backing.grid.readonly.help"));
        EXPECT_EQ(beat->text(QAccessible::Description), localized("backing.grid.readonly.help"));
        EXPECT_EQ(beat->text(QAccessible::Value), c.value) << c.child;
        EXPECT_EQ(beat->state().selected, c.selected) << c.child;
        EXPECT_EQ(shown->childAt(beat->rect().center().x(), beat->rect().center().y()), beat) << c.child;
    }
}

TEST_F(ChartGridAccessibleTest, PressingABeatSelectsItAndSeeksAndNothingEdits)
{
    QSignalSpy selections(&grid, &BackingChartGridView::selected);
    QSignalSpy seeks(&grid, &BackingChartGridView::seekRequested);
    // This is child 14, beat 3 of bar 2.
    QAccessibleInterface* beat = shown->child(3 + 2 * 4 + 3);
    const QStringList actions = beat->actionInterface()->actionNames();
    EXPECT_EQ(actions, (QStringList{Action::pressAction(), Action::showMenuAction()}))
        << "a read-only beat offers no move";
    beat->actionInterface()->doAction(Action::pressAction());
    ASSERT_EQ(selections.count(), 1);
    EXPECT_EQ(selections.at(0).at(0).value<std::int64_t>(), 2);
    EXPECT_EQ(selections.at(0).at(1).value<std::int64_t>(), 3);
    ASSERT_EQ(seeks.count(), 1);
    // The seek carries the played position, not the bar: bar 2 is entry 4 of the order 0, 1, 0, 1,
    // 2.
    EXPECT_EQ(seeks.at(0).at(0).value<std::int64_t>(), 4) << "after passage A's repeat";

    const QPoint overCell = grid.cellRect(1).center().toPoint();
    // Sending the event directly shows the tooltip without waiting for a hover delay.
    QHelpEvent help(QEvent::ToolTip, overCell, grid.mapToGlobal(overCell));
    QApplication::sendEvent(&grid, &help);
    EXPECT_EQ(QToolTip::text(), localized("backing.grid.readonly.help")) << "the pointer hears it too";
}

TEST_F(ChartGridAccessibleTest, TheKeyboardWalksTheBeatsSelectingThemAndReturnSeeks)
{
    // The track screen answers a selection with new inputs, as here.
    QObject::connect(&grid, &BackingChartGridView::selected, [this](std::int64_t bar, std::int64_t beat) {
        // Starting from the grid's current inputs keeps the chart, the order and the playing
        // position, so just the selection changes.
        ChartGridInputs inputs = grid.inputs();
        inputs.selectedBar = bar;
        inputs.selectedBeat = beat;
        grid.setInputs(inputs);
    });
    QSignalSpy seeks(&grid, &BackingChartGridView::seekRequested);
    grid.setFocus();
    using Beat = std::pair<std::size_t, std::int64_t>;
    // The first number is an index into the laid-out cells, not a bar; the loop below turns it
    // into a bar through the layout.
    EXPECT_EQ(grid.keyedBeat(), (Beat{0, 2})) << "the selected beat";
    struct Step {
        Qt::Key key;
        Beat expected;
    };
    // Each step starts where the last one ended. Right from beat 3 enters the next cell at beat 0
    // and Left goes back, while Right on the very last beat stays there instead of wrapping.
    const std::vector<Step> steps = {
        {Qt::Key_Right, {0, 3}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Left, {0, 3}},
        {Qt::Key_End, {2, 3}},   {Qt::Key_Right, {2, 3}}, {Qt::Key_Home, {0, 0}},
    };
    for (const Step& step : steps) {
        QTest::keyClick(&grid, step.key);
        EXPECT_EQ(grid.keyedBeat(), step.expected) << step.key;
        EXPECT_EQ(grid.inputs().selectedBar, grid.layout().items[step.expected.first].bar) << step.key;
        EXPECT_EQ(grid.inputs().selectedBeat, step.expected.second) << step.key;
    }
    EXPECT_EQ(seeks.count(), 0) << "walking only selects";
    // The steps ended on the first beat, so this moves the focus to child 14 before it is looked
    // up.
    QTest::keyClick(&grid, Qt::Key_End);
    QAccessibleInterface* focused = shown->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(shown->indexOfChild(focused), 3 + 2 * 4 + 3);
    EXPECT_TRUE(focused->state().focused);
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(seeks.count(), 1);
    EXPECT_EQ(seeks.at(0).at(0).value<std::int64_t>(), 4);
}

TEST_F(ChartGridAccessibleTest, ElementsOfCellsThatAreGoneAreInvalid)
{
    // The pointer is kept across the change of chart on purpose: a screen reader may hold an
    // element after its cell has gone, so the element must still answer calls.
    QAccessibleInterface* last = shown->child(shown->childCount() - 1);
    ASSERT_TRUE(last->isValid());
    ChartGridInputs shorter = grid.inputs();
    shorter.chart = std::get<ChordChart>(parseChartText("C", "Song", Meter::fourFour));
    // The order shrinks with the chart, since the old entries 1 and 2 would name bars that no
    // longer exist.
    shorter.order = {0};
    grid.setInputs(shorter);
    // The number of chips is read from the layout because this chart names no passage; the edit
    // button and the four beats of one bar follow.
    EXPECT_EQ(shown->childCount(), static_cast<int>(grid.layout().passages.size()) + 1 + 4);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(last->text(QAccessible::Name), QString());
    EXPECT_EQ(shown->indexOfChild(last), -1);
}

// The header is one line spaced 12: the chips, a flexible space of at least 8, the edit button.
TEST(ChartGridHeader, TheChipsWrapTheSpacingTheLeastSpaceAndTheSpacingAgainBeforeTheEditButton)
{
    constexpr int gapBeforeEdit = 12 + 8 + 12;
    ChartGridInputs inputs;
    // Twelve passages give more chips than fit on one row at the narrower widths.
    inputs.chart = std::get<ChordChart>(
        parseChartText("[Intro] C | [Verse] F | [Chorus] G | [Bridge] Am | [Solo] Dm | [Outro] E | [A] C | "
                       "[B] F | [C] G | [D] Am | [Verse 2] C | [Chorus 2] G |",
                       "Song", Meter::fourFour));
    BackingChartGridView grid;
    grid.setInputs(inputs);
    grid.show();
    // Steps of three pixels try many places where a chip moves to another row, which is where a
    // gap that is too small would show.
    for (int width = 480; width <= 1000; width += 3) {
        // The height depends on how many rows the chips need, so it is computed anew for each
        // width.
        grid.resize(width, grid.heightForWidth(width));
        QApplication::processEvents();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&grid);
        ASSERT_NE(shown, nullptr);
        // The chips come first, then the edit button.
        int chips = 0;
        while (chips < shown->childCount()
               && shown->child(chips)->text(QAccessible::Name) != localized("backing.grid.edit"))
            ++chips;
        ASSERT_GE(chips, 8) << "enough chips to wrap";
        const QRect edit = shown->child(chips)->rect();
        for (int chip = 0; chip < chips; ++chip)
            EXPECT_GE(edit.left() - (shown->child(chip)->rect().right() + 1), gapBeforeEdit)
                << "width " << width << ", chip " << chip;
    }
}

} // namespace
} // namespace qv
