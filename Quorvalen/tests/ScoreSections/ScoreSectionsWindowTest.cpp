/*
 * Drives the score sections window and its parts as a user or a screen reader would, then checks
 * the outcome in the stored score or on the painted widgets. The window tests share a fixture that
 * saves one score with two sections in a library inside a temporary folder. An edit takes one of
 * two paths: straight into the library, or, while an editor for that score is published on the
 * channel, through that editor's apply closure and undo history. Edits rebuild the widgets later,
 * so tests settle the event queue and look rows and cells up again. The last three tests build a
 * single widget without the fixture and check its layout or its recorded painting.
 */
#include "../Help/HoveredTopic.h"
#include "../Notation/RecordingPaintDevice.h"
#include "../Scores/ScoreFixtures.h"

#include "Notation/SectionNames.h"
#include "ScoreSections/AvailableSectionRow.h"
#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreSections/ScoreSectionsEditor.h"
#include "ScoreSections/ScoreSectionsWindow.h"
#include "ScoreSections/SectionBarGrid.h"
#include "ScoreSections/SectionNameHeader.h"
#include "ScoreSections/SectionsWidgets.h"
#include "ScoreSections/SectionsWindowBar.h"
#include "ScoreSections/SongOrderDrag.h"
#include "ScoreSections/SongOrderRows.h"
#include "ScoreWidgets/ScoreDropDelegate.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace qv {
namespace {

// Holds what a window needs to exist: a library, a channel and one stored score. The tests create
// windows as locals, so those are gone before the library and the channel they refer to are
// destroyed.
class ScoreSectionsWindowTest : public ::testing::Test {
protected:
    // Leaves a 12-bar score with Verse on bars 1 to 4 and Chorus on bars 5 to 12. Bar numbers and
    // lengths expected further down (4 bars, 8 bars, the free bars after a shortened Verse) rest
    // on this split.
    ScoreSectionsWindowTest()
    {
        std::vector<ScoreSections::Section> sections(2);
        sections[0].label = "Verse";
        sections[1].label = "Chorus";
        sections[1].measure = 5;
        // With a song order: the library keeps such sections as they are.
        score.sections = ScoreSections(std::move(sections), std::vector<std::string>{"Verse", "Chorus"});
        EXPECT_TRUE(library.save(score));
        // Takes the stored copy back, so that the score in memory equals what the library holds,
        // and the two checks below prove that saving kept both sections.
        score = *library.score(score.id());
        EXPECT_EQ(score.sections.sections().size(), 2u);
        EXPECT_EQ(score.measureCount(), 12);
    }

    // An editor on the score: every apply becomes its score as an undoable edit would, and
    // the entry is published again, as the score editor does after each change; its undo
    // takes back its last edit.
    void openEditor()
    {
        // The 5 is the editor's cursor measure, the first bar of Chorus. It differs from the bar 1
        // used without an editor, so a test can tell from the focused section which source the
        // window follows.
        channel.publish(score.id(), {score, 5,
                                     [this](const ScoreSections& sections) {
                                         ++editorApplies;
                                         // The old score goes into the history before it is
                                         // overwritten; the other way round, undo would bring back
                                         // the new sections.
                                         editorHistory.push_back(score);
                                         score.sections = sections;
                                         // Publishing again is what makes the change visible to
                                         // windows: the entry carries a score and an undo flag
                                         // worked out at publish time, and neither would follow
                                         // the fixture's members by itself.
                                         openEditor();
                                     },
                                     !editorHistory.empty(),
                                     [this] {
                                         // Calling back() on an empty vector is undefined, so this
                                         // closure may run only while the history holds something,
                                         // which is what the flag published with it says.
                                         score = editorHistory.back();
                                         editorHistory.pop_back();
                                         openEditor();
                                     }});
    }

    // Opens a window on any id, stored or not. It reads the channel and the library of the
    // fixture, so a test that wants an editor present from the start calls openEditor first.
    std::unique_ptr<ScoreSectionsWindow> window(const Uuid& id)
    {
        auto made = std::make_unique<ScoreSectionsWindow>(id, channel, library);
        // The unique_ptr owns the window. With delete on close left on, closing it would free it a
        // first time and the pointer a second time.
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        return made;
    }

    // Members are built in the order they are declared. The library takes its path from the folder
    // and its time from the stepping clock, so both must stay above it.
    QTemporaryDir folder;
    test::SteppingClock steps;
    ScoreLibrary library{std::filesystem::path(folder.path().toStdString()) / "Partitions", std::nullopt,
                         steps.clock()};
    ScoreSectionsChannel channel;
    Score score = test::makeScore("Form", 48);
    // Counts runs of the apply closure and is not lowered by undo, so a test can tell an undo from
    // a new edit that happens to restore the old value.
    int editorApplies = 0;
    // Whole scores, oldest first, with the last one being what the next undo restores. Tests push
    // here themselves to stand for an edit made in the editor and not in the sections window.
    std::vector<Score> editorHistory;
};

// With nothing published, setPasses lands in the library at once, and there is no history to step
// back through. Calling undo directly, past the disabled button, must leave the two passes as they
// are.
TEST_F(ScoreSectionsWindowTest, WithoutAnEditorChangesAreSavedAndNothingIsUndone)
{
    const auto shown = window(score.id());
    EXPECT_FALSE(shown->editsThroughEditor());
    EXPECT_EQ(shown->windowTitle(), localizedFormat("scores.sections.window", {std::string("Form")}));
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Verse") << "cursor measure 1";
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2);
    EXPECT_FALSE(shown->canUndo());
    EXPECT_FALSE(shown->undoButton()->isEnabled());
    shown->undo();
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2);
}

TEST_F(ScoreSectionsWindowTest, AnOpenWindowsBackdropFollowsAChangeOfAppearance)
{
    // The appearance is shared by the whole process, so the test turns adaptive colours off again
    // at its end. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach that reset.
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    const auto shown = window(score.id());
    // The window was opened in dark, so light comes first: the first step is then a real change,
    // and the second one proves that it also changes back.
    for (const BrandAppearance::Mode mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        EXPECT_TRUE(shown->autoFillBackground());
        EXPECT_EQ(shown->palette().color(QPalette::Window), BrandColor::editor().color(shown.get()));
    }
    BrandAppearance::setAdaptive(false);
}

TEST_F(ScoreSectionsWindowTest, AnOpenWindowsTextsTakeTheColoursOfOneOpenedAfterAChangeOfAppearance)
{
    // Pairs each label's text with its colour, so the comparison of two windows fails on a
    // different text or order as well as on a different colour.
    const auto colours = [](const ScoreSectionsWindow& shown) {
        std::vector<std::pair<QString, QRgb>> texts;
        for (const QLabel* label : shown.findChildren<QLabel*>())
            texts.emplace_back(label->text(), label->palette().color(QPalette::WindowText).rgba());
        return texts;
    };
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    const auto before = window(score.id());
    const auto dark = colours(*before);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    // This second window is a temporary, built in the light appearance and gone at the end of the
    // statement. It gives the reference that the older window has to match.
    const auto light = colours(*window(score.id()));
    const auto followed = colours(*before);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
    // Guards the next check: if light and dark gave the same colours, a window that ignored the
    // change would pass too.
    EXPECT_NE(light, dark);
    EXPECT_EQ(followed, light);
}

// This score starts without sections, unlike the fixture's. Naming a stretch must store one
// section, leave the song order unset and add no marks.
TEST_F(ScoreSectionsWindowTest, AStretchNamedWithoutASongOrderStaysASection)
{
    const Score plain = test::makeScore("Plain", 16);
    ASSERT_TRUE(library.save(plain));
    const auto shown = window(plain.id());
    ASSERT_TRUE(shown->editor()->state().pickName("Verse"));
    // Reads from the library on each call, so the checks see what was saved and not a copy taken
    // before the edit.
    const auto stored = [&] { return library.score(plain.id()); };
    ASSERT_EQ(stored()->sections.sections().size(), 1u);
    EXPECT_FALSE(stored()->sections.form());
    EXPECT_TRUE(stored()->marks.isEmpty());
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Verse");
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    EXPECT_EQ(stored()->sections.section("Verse")->passes, 2);
}

// Follows the history through two kinds of edit. Renaming pushes the first entry and setPasses(3)
// the second; the first undo drops the passes back to 1 and leaves one entry, so the button stays
// on; the second brings back the title "Form" and empties the history, so the button goes off.
TEST_F(ScoreSectionsWindowTest, UndoIsTheEditorsAndTakesBackItsLastEditWhateverItWas)
{
    openEditor();
    const auto shown = window(score.id());
    ASSERT_TRUE(shown->editsThroughEditor());
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Chorus") << "the editor's cursor measure";
    EXPECT_FALSE(shown->undoButton()->isEnabled()) << "the editor has nothing to undo yet";

    // An edit made in the editor itself, such as a note entered there.
    editorHistory.push_back(score);
    score.title = "Renamed";
    openEditor();
    EXPECT_TRUE(shown->undoButton()->isEnabled());
    ASSERT_TRUE(shown->editor()->state().setPasses(3));
    EXPECT_EQ(editorApplies, 1);

    shown->undo();
    EXPECT_EQ(score.sections.section("Chorus")->passes, 1);
    EXPECT_TRUE(shown->undoButton()->isEnabled());
    shown->undoButton()->click();
    EXPECT_EQ(score.title, "Form") << "the editor's own edit, undone from here";
    EXPECT_FALSE(shown->canUndo());
    EXPECT_FALSE(shown->undoButton()->isEnabled());
    EXPECT_EQ(editorApplies, 1) << "undo goes through the editor's history, not as a new edit";

    // Closing the editor leaves the stored score, with nothing to undo.
    editorHistory.push_back(score);
    // The entry pushed just before needs a new publish to count, since the undo flag is fixed when
    // the editor is published.
    openEditor();
    EXPECT_TRUE(shown->undoButton()->isEnabled());
    // The history still holds an entry here. The button must go off because the editor has gone,
    // not because there is nothing left in its list.
    channel.withdraw(score.id());
    EXPECT_FALSE(shown->undoButton()->isEnabled());
}

TEST_F(ScoreSectionsWindowTest, TheWindowFollowsEditorsAndTheLibrary)
{
    openEditor();
    const auto shown = window(score.id());
    EXPECT_TRUE(shown->editsThroughEditor());
    // Without the editor the window falls back to the stored score and to cursor measure 1. That
    // is why the next edit changes Verse and leaves Chorus, which had the focus at bar 5, with a
    // single pass.
    channel.withdraw(score.id());
    EXPECT_FALSE(shown->editsThroughEditor());
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    EXPECT_EQ(library.score(score.id())->sections.section("Chorus")->passes, 1);
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2) << "saved, cursor measure 1";

    // A random id belongs to no stored score. The window still opens, with an empty title and the
    // missing text as the current page of its stacked layout.
    const auto missing = window(Uuid::random());
    EXPECT_TRUE(missing->windowTitle().isEmpty());
    EXPECT_EQ(missing->missingText()->text(), localized("scores.sections.missing"));
    EXPECT_EQ(missing->missingText()->palette().color(QPalette::WindowText),
              BrandColor::textTertiary().color(missing->missingText()));
    EXPECT_EQ(static_cast<QStackedLayout*>(missing->layout())->currentWidget(), missing->missingText());
}

TEST_F(ScoreSectionsWindowTest, ALongTitleIsCutToOneLineWithin360Points)
{
    score.title = std::string(120, 'W');
    ASSERT_TRUE(library.save(score));
    const auto shown = window(score.id());
    // The window is far wider than 360 points, so a tag that stays within 360 is held by its own
    // limit and not by lack of room.
    shown->resize(1400, 600);
    shown->show();
    // Showing and processing events lets the layout run; before that, the tag's width and the
    // shortened text would not be settled.
    QApplication::processEvents();
    const SectionsTitleTag* tag = shown->titleTag();
    EXPECT_LE(tag->width(), 360);
    EXPECT_EQ(tag->contentsMargins(), QMargins(8, 5, 8, 5));
    // U+2026 is the ellipsis. Only the drawn text is shortened: text() below keeps the 120
    // letters.
    EXPECT_TRUE(tag->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(tag->text(), QString::fromStdString(score.title)) << "read whole";
    EXPECT_EQ(shown->undoButton()->size(), QSize(30, 26));
}

// Lets the editor rebuild after a queued change, and its old rows go.
void settle()
{
    QApplication::processEvents();
    // processEvents alone does not carry out deleteLater for objects released at this loop level,
    // so the deletions are sent by hand. Without this, findChildren could still return rows of the
    // old list. Pointers to rows or cells taken before a settle must be looked up again after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ScoreSectionsWindowTest, BarCellsMoveTheSectionsEdgesFromTheirMenus)
{
    const auto shown = window(score.id());
    shown->resize(900, 700);
    shown->show();
    auto* grid = shown->editor()->findChild<SectionBarGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->cells().size(), 4u) << "Verse, bars 1 to 4";
    ASSERT_NE(grid->addBarButton(), nullptr) << "the score goes on to bar 12";
    const SectionBarCell& first = *grid->cells().front();
    EXPECT_EQ(first.look().marks.size(), 4u) << "four quarter notes a bar";
    EXPECT_EQ(first.accessibleName(), localizedFormat("scores.sections.a11y.measure", {std::int64_t{1}}));
    // A cell index, counted from 0, with the expected state of its two commands. The second
    // command is the end-here one: it is off at index 3 (bar 4), where Verse already ends. The
    // first is off at index 0 (bar 1), where Verse already starts, and bar 2 allows both.
    struct Case {
        std::size_t cell;
        std::vector<bool> enabled;
    };
    for (const Case& c : {Case{0, {false, true}}, Case{1, {true, true}}, Case{3, {true, false}}}) {
        std::vector<bool> enabled;
        for (const BarCommand& command : grid->cells()[c.cell]->commands())
            enabled.push_back(command.enabled);
        EXPECT_EQ(enabled, c.enabled) << "bar " << c.cell + 1;
    }
    // The paper and the fret numbers in ink are drawn.
    const QImage image = grid->cells().front()->grab().toImage();
    EXPECT_NE(image.pixelColor(image.width() / 2, 5), image.pixelColor(0, 0));

    // A screen reader opens a cell's menu through its menu action; end here on bar 2 from it:
    // bars 3 and 4 belong to no section, and offer a new section there.
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(grid->cells()[1]);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->actionInterface(), nullptr);
    EXPECT_EQ(second->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
    // The call has to return while the menu is open, since the test goes on to find the menu and
    // trigger an entry itself.
    second->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    auto* menu = grid->cells()[1]->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), localizedFormat("scores.sections.endHere", {std::int64_t{2}}));
    // The menu belongs to the cell, and the edit causes the cells to be rebuilt, so the menu is
    // closed before the queue is settled.
    menu->actions()[1]->trigger();
    menu->close();
    // The 12 is the score's number of measures. Verse now covers bars 1 and 2, and Chorus still
    // starts at 5.
    EXPECT_EQ(library.score(score.id())->sections.measureRange("Verse", 12)->last, 2);
    settle();
    grid = shown->editor()->findChild<SectionBarGrid*>();
    ASSERT_EQ(grid->cells().size(), 2u);
    grid->addBarButton()->click();
    EXPECT_EQ(library.score(score.id())->sections.measureRange("Verse", 12)->last, 3) << "one bar more";
    settle();
    // After one more bar, Verse covers 1 to 3 and Chorus 5 to 12, so index 1 of the written blocks
    // is the gap in between, bar 4. Setting the score again must keep that choice, or the grid
    // would not show a single cell.
    shown->editor()->state().selectWritten(shown->editor()->state().writtenBlocks()[1]);
    shown->editor()->setScore(*library.score(score.id()), 1);
    settle();
    grid = shown->editor()->findChild<SectionBarGrid*>();
    ASSERT_EQ(grid->cells().size(), 1u) << "the unnamed bar 4";
    EXPECT_EQ(grid->addBarButton(), nullptr);
    // Taken by value, so the command outlives the cell that offered it when performing it makes
    // the editor rebuild.
    const auto commands = grid->cells().front()->commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().title, localizedFormat("scores.sections.newHere", {std::int64_t{4}}));
    commands.front().perform();
    // The plain name "Verse" is taken by the first section, so the new one gets a number, and it
    // receives the focus.
    EXPECT_NE(library.score(score.id())->sections.section("Verse 2"), nullptr);
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Verse 2");
}

TEST_F(ScoreSectionsWindowTest, TheSongOrderTakesDragsFromItsOwnWindowOnly)
{
    const auto shown = window(score.id());
    shown->show();
    ScoreSectionsEditor& editor = *shown->editor();
    EXPECT_EQ(editor.addToSongButton()->text(), localized("scores.sections.addToSong"));
    // Reads the stored song order anew on each call. A missing order comes back as an empty list,
    // which keeps the comparisons with plain vectors simple.
    const auto form = [&] {
        return library.score(score.id())->sections.form().value_or(std::vector<std::string>{});
    };
    // Plays a drag by sending the enter and drop events directly to the target. The result says
    // whether the target was a row that showed its insertion mark and accepted the drag; for the
    // add button, which is no row, it is false, so that call is judged by the song order alone.
    const auto drop = [&](QWidget* target, const QString& payload, const QString& fromWindow) {
        // The events keep a bare pointer to this data, so it has to live until both have been
        // delivered.
        const std::unique_ptr<QMimeData> data = ScoreDropDelegate::itemProvider(payload, fromWindow);
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        auto* row = qobject_cast<SongOrderRow*>(target);
        // Read before the drop: settling afterwards may delete the row, and the mark is a matter
        // of the hovering phase.
        const bool marked = row != nullptr && row->showsDropMark();
        if (marked) {
            // The mark lies in the gap 4 points above the row, in the accent colour.
            EXPECT_EQ(row->dropMark()->geometry(), QRect(row->x(), row->y() - 4, row->width(), 2));
            const QImage list = row->parentWidget()->grab().toImage();
            // The mark is 2 points high and starts 4 above the row, so it fills the lines y - 4
            // and y - 3. The sample is taken on the second of them, halfway along the row.
            EXPECT_EQ(list.pixelColor(row->x() + row->width() / 2, row->y() - 3).rgb(),
                      BrandColor::accent().color(row).rgb());
        }
        QDropEvent dropped(QPointF(4, 4), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        settle();
        return marked && enter.isAccepted();
    };
    const QString here = SongOrderDrag::windowOf(&editor);
    // Row 1 (Chorus) dropped on row 0 (Verse) goes in before it, which turns Verse, Chorus into
    // Chorus, Verse.
    EXPECT_TRUE(drop(editor.playedRows()[0], SongOrderDrag::rowPayload(1), here))
        << "the insertion mark shows";
    EXPECT_EQ(form(), (std::vector<std::string>{"Chorus", "Verse"}));
    // A section dropped on the button is appended even though the song already plays it: the order
    // may hold the same section twice.
    drop(editor.addToSongButton(), SongOrderDrag::sectionPayload("Chorus"), here);
    EXPECT_EQ(form(), (std::vector<std::string>{"Chorus", "Verse", "Chorus"}));
    EXPECT_FALSE(drop(editor.playedRows()[0], SongOrderDrag::rowPayload(0), here)) << "a row on itself";
    // Moving row 0 onto row 2 would give Verse, Chorus, Chorus, so the unchanged order below shows
    // that the foreign window name stopped the drop.
    EXPECT_FALSE(drop(editor.playedRows()[2], SongOrderDrag::rowPayload(0), QStringLiteral("elsewhere")));
    EXPECT_EQ(form(), (std::vector<std::string>{"Chorus", "Verse", "Chorus"}));
}

TEST_F(ScoreSectionsWindowTest, PlayedChipsOfferChoosingAndMovingAsNamedActions)
{
    const auto shown = window(score.id());
    shown->show();
    ScoreSectionsEditor& editor = *shown->editor();
    // Looks up the row, its chip and the spoken interface on each call, because choosing and
    // moving rebuild the rows and an older pointer would dangle.
    const auto actionsOf = [&](std::size_t row) {
        auto* chip = editor.playedRows()[row]->findChild<PlayedSectionChip*>();
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(chip);
        return spoken != nullptr ? spoken->actionInterface() : nullptr;
    };
    const QString choose = localized("a11y.sections.choose");
    const QString earlier = localized("scores.sections.a11y.earlier");
    const QString later = localized("scores.sections.a11y.later");
    struct Offered {
        std::size_t row;
        QStringList names;
    };
    // Two rows are enough for both ends: the first offers later but not earlier, the last offers
    // earlier.
    for (const Offered& c : std::vector<Offered>{{0, {choose, later}}, {1, {choose, earlier}}}) {
        QAccessibleActionInterface* actions = actionsOf(c.row);
        ASSERT_NE(actions, nullptr);
        for (const QString& name : c.names)
            EXPECT_TRUE(actions->actionNames().contains(name)) << c.row << name.toStdString();
        EXPECT_EQ(actions->actionNames().contains(earlier), c.row > 0) << "no move past the ends";
    }
    // Choosing changes the focused section and leaves the song order alone, so row 1 is still
    // Chorus and row 0 still Verse for the click that follows.
    actionsOf(1)->doAction(choose);
    settle();
    EXPECT_EQ(editor.state().focusedBlock()->label, "Chorus");
    // The row's whole frame picks its passage: a click on its number does as one on the chip.
    QTest::mouseClick(editor.playedRows()[0], Qt::LeftButton, {},
                      QPoint(4, editor.playedRows()[0]->height() / 2));
    settle();
    EXPECT_EQ(editor.state().focusedBlock()->label, "Verse");
    actionsOf(1)->doAction(earlier);
    settle();
    EXPECT_EQ(library.score(score.id())->sections.form(), (std::vector<std::string>{"Chorus", "Verse"}));
}

// A played row holds only its chip as a control: the cross that removes the passage sits
// inside the chip at its trailing end, and the moves are named actions only.
TEST_F(ScoreSectionsWindowTest, APlayedChipCarriesItsRemoveCrossInside)
{
    const auto shown = window(score.id());
    shown->show();
    ScoreSectionsEditor& editor = *shown->editor();
    auto* chip = editor.playedRows()[0]->findChild<PlayedSectionChip*>();
    ASSERT_NE(chip, nullptr);
    // The chip follows the row's 16-point position number, 8 points after it.
    EXPECT_EQ(chip->x(), 16 + 8);
    ChipRemoveButton* remove = chip->removeButton();
    EXPECT_EQ(remove->parentWidget(), chip);
    // The cross is 16 points square, 8 from the trailing edge and centred in height. In a chip 160
    // wide, for example, it would start at 160 - 8 - 16 = 136.
    EXPECT_EQ(remove->geometry(), QRect(chip->width() - 8 - 16, (chip->height() - 16) / 2, 16, 16));
    // The chip is a button itself, and findChildren lists a parent before its children, hence chip
    // first and cross second. A further button in the row, such as one for moving, would break the
    // equality.
    EXPECT_EQ(editor.playedRows()[0]->findChildren<QAbstractButton*>(),
              (QList<QAbstractButton*>{chip, remove}));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(remove);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name),
              localizedFormat("scores.sections.a11y.remove",
                              {localizedScoreSectionName(std::string("Verse")).toStdString()}));
    // A click at the cross's corner (its hit area is the whole square) removes that passage.
    QTest::mouseClick(remove, Qt::LeftButton, {}, QPoint(1, 1));
    settle();
    EXPECT_EQ(library.score(score.id())->sections.form(), (std::vector<std::string>{"Chorus"}));
}

TEST_F(ScoreSectionsWindowTest, TheListsAndTheDetailReportTheirQuickHelpAndTheFocusedSectionIsSelected)
{
    const auto shown = window(score.id());
    shown->show();
    ScoreSectionsEditor& editor = *shown->editor();
    const QList<AvailableSectionRow*> rows = shown->findChildren<AvailableSectionRow*>();
    ASSERT_EQ(rows.size(), 2);
    for (AvailableSectionRow* row : rows) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), QAccessible::Button);
        // What is spoken as selected must agree with what the row shows as focused. The count
        // below adds that exactly one row is, since the agreement would also hold if none were.
        EXPECT_EQ(spoken->state().selected, row->isFocusedBlock())
            << spoken->text(QAccessible::Name).toStdString();
    }
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto* row) { return row->isFocusedBlock(); }), 1);

    using test::hoveredTopic;
    EXPECT_EQ(hoveredTopic(rows.front()), QStringLiteral("guide.partitions.sections.available"));
    EXPECT_EQ(hoveredTopic(editor.playedRows().front()), QStringLiteral("guide.partitions.sections.order"));
    EXPECT_EQ(hoveredTopic(editor.addToSongButton()), QStringLiteral("guide.partitions.sections.order"));
    const QList<QWidget*> detail = shown->findChildren<QWidget*>();
    const bool reported = std::any_of(detail.begin(), detail.end(), [&](QWidget* widget) {
        return hoveredTopic(widget) == QStringLiteral("guide.partitions.sections.detail");
    });
    EXPECT_TRUE(reported) << "the detail of the focused section";
}

// With a song order, a link under the played rows puts the written order back, and
// goes with the song order.
TEST_F(ScoreSectionsWindowTest, TheResetLinkPutsTheWrittenOrderBack)
{
    const auto shown = window(score.id());
    shown->show();
    // Finds the link by its text and returns null when there is none, so the same lookup proves
    // both that it is there and that it has gone after the reset.
    const auto link = [&]() -> SectionsLinkButton* {
        for (SectionsLinkButton* found : shown->editor()->findChildren<SectionsLinkButton*>()) {
            if (found->text() == localized("scores.sections.resetOrder"))
                return found;
        }
        return nullptr;
    };
    ASSERT_NE(link(), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link())->role(), QAccessible::Button);
    link()->click();
    settle();
    // The order must be unset, not an empty list: an unset order means the sections are played as
    // written.
    EXPECT_EQ(library.score(score.id())->sections.form(), std::nullopt);
    EXPECT_EQ(link(), nullptr);
}

// An available row is spoken as one element: its name, whether the song plays it, its
// passes when it repeats, and its length; a played chip says its name and its passes.
TEST_F(ScoreSectionsWindowTest, SectionRowsSpeakTheirNamePlayingPassesAndLength)
{
    const auto shown = window(score.id());
    shown->show();
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    // Position 1 of the song order is Chorus. The two edits give the rows different parts to
    // speak: Verse repeats and is played, so it has passes; Chorus is played once and left out, so
    // it has the unplayed note and no passes. Its 8 bars are 5 to 12.
    ASSERT_TRUE(shown->editor()->state().removeFromSong(1));
    settle();
    QStringList spoken;
    for (AvailableSectionRow* row : shown->findChildren<AvailableSectionRow*>())
        spoken << QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name);
    const auto bars = [](std::int64_t n) {
        return QString::fromStdString(localizedCount("scores.sections.bars", n));
    };
    EXPECT_EQ(spoken,
              (QStringList{localizedScoreSectionName(std::string("Verse")) + ", "
                               + localizedFormat("a11y.sections.passes", {std::int64_t{2}}) + ", " + bars(4),
                           localizedScoreSectionName(std::string("Chorus")) + ", "
                               + localized("scores.sections.unplayed") + ", " + bars(8)}));
    QStringList played;
    for (PlayedSectionChip* chip : shown->findChildren<PlayedSectionChip*>())
        played << QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name);
    EXPECT_EQ(played, (QStringList{localizedScoreSectionName(std::string("Verse")) + ", "
                                   + localizedFormat("a11y.sections.passes", {std::int64_t{2}})}));
}

// The window's caption and the editor's titles are drawn in capitals and heard as written.
TEST_F(ScoreSectionsWindowTest, TheTitlesDrawnInCapitalsAreHeardAsWritten)
{
    const auto shown = window(score.id());
    shown->show();
    // The endings title shows only for a section that repeats, so Verse needs two passes before
    // the label can be found.
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    settle();
    for (const char* key :
         {"scores.sections.edit", "scores.sections.available", "scores.sections.played",
          "scores.sections.passes", "scores.sections.endingsTitle", "scores.sections.measuresTitle"}) {
        // Labels are found by their styled text, the one drawn, while the expected name is the
        // unstyled one. Comparing whole lists also demands exactly one visible label per title.
        const QString drawn = BrandType::styledText(BrandType::label(), localized(key));
        QStringList heard;
        for (QLabel* label : shown->findChildren<QLabel*>())
            if (label->text() == drawn && label->isVisible())
                heard << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        EXPECT_EQ(heard, QStringList{localized(key)}) << key;
    }
}

// The passes and the endings pattern are capsules of choices spoken as buttons, the chosen
// one selected; a pattern choice lays the endings out as chips. The header puts the delete
// button under the name on a narrow pane.
TEST_F(ScoreSectionsWindowTest, PassesAndEndingsAreChosenInCapsulesAndTheHeaderStacksWhenNarrow)
{
    const auto shown = window(score.id());
    shown->resize(1100, 700);
    shown->show();
    // The choices of the detail pane spoken with `key`'s text: title, chosen, selected.
    const auto choices = [&](const std::vector<QString>& help) {
        std::vector<std::tuple<QString, bool, bool>> found;
        for (SectionsOptionButton* button : shown->editor()->findChildren<SectionsOptionButton*>()) {
            if (std::find(help.begin(), help.end(), button->accessibleName()) == help.end())
                continue;
            EXPECT_NE(qobject_cast<SectionsCapsule*>(button->parentWidget()), nullptr) << "in a capsule";
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
            EXPECT_EQ(spoken->role(), QAccessible::Button);
            found.emplace_back(button->text(), button->isChosen(), spoken->state().selected);
        }
        return found;
    };
    const std::vector<QString> patterns{localized("scores.sections.endings.none"),
                                        localized("scores.sections.endings.each"),
                                        localized("scores.sections.endings.lastDiffers")};
    EXPECT_TRUE(choices(patterns).empty()) << "a section played once has no endings row";
    const QString twice = localizedFormat("a11y.sections.passes", {std::int64_t{2}});
    // Clicking inside the loop leaves the remaining pointers valid, because the editor replaces
    // its widgets from the event queue, which runs in settle.
    for (SectionsOptionButton* button : shown->editor()->findChildren<SectionsOptionButton*>()) {
        if (button->accessibleName() == twice)
            button->click();
    }
    settle();
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2);
    using Choice = std::tuple<QString, bool, bool>;
    EXPECT_EQ(choices({twice}), (std::vector<Choice>{{QStringLiteral("\u00D72"), true, true}}));
    // A single pass is spoken in the singular.
    EXPECT_EQ(choices({QString::fromStdString(localizedCount("a11y.sections.passes", 1))}),
              (std::vector<Choice>{{QStringLiteral("\u00D71"), false, false}}));
    // With two passes, just two of the three patterns are offered: none, drawn as a dash and
    // chosen at first, and one that gives both passes an ending of their own.
    EXPECT_EQ(choices(patterns), (std::vector<Choice>{{QStringLiteral("\u2014"), true, true},
                                                      {QStringLiteral("1. 2."), false, false}}));
    for (SectionsOptionButton* button : shown->editor()->findChildren<SectionsOptionButton*>()) {
        if (button->text() == QStringLiteral("1. 2."))
            button->click();
    }
    settle();
    EXPECT_EQ(choices(patterns), (std::vector<Choice>{{QStringLiteral("\u2014"), false, false},
                                                      {QStringLiteral("1. 2."), true, true}}));
    QStringList chips;
    // Other steppers may stand in the pane, so the ending chips are told apart by the name of
    // their first button. Choosing the pattern starts both endings at one bar.
    for (SectionsStepper* chip : shown->editor()->findChildren<SectionsStepper*>()) {
        if (chip->findChild<SectionsSymbolButton*>()->accessibleName()
            == localized("scores.sections.ending.shorter")) {
            chips << chip->label()->text();
        }
    }
    const QString bar = QString::fromStdString(localizedCount("scores.sections.bars", 1));
    EXPECT_EQ(chips, (QStringList{QStringLiteral("1. ") + bar, QStringLiteral("2. ") + bar}));

    auto* header = shown->editor()->findChild<SectionNameHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isStacked()) << "the pane is wide enough";
    auto* remove = header->findChild<SectionsSymbolButton*>();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->toolTip(), localized("scores.sections.delete"));
    EXPECT_EQ(remove->size(), QSize(30, 24));
}

// Side by side the delete button keeps to the trailing edge, at least 36 points from the
// name; narrower than that, it goes under the name, and back when there is room again.
TEST(SectionNameHeaderTest, TheDeleteButtonMovesUnderTheNameOnANarrowPane)
{
    auto* name = new QWidget;
    name->setFixedSize(230, 30);
    auto* remove =
        new SectionsSymbolButton("trash", QStringLiteral("Delete"), {{30, 24}, 12, QFont::Normal, true});
    SectionNameHeader header(name, remove);
    // The name takes 230 points, the gap 36 and the button 30, so side by side needs 230 + 36 + 30
    // = 296. The pair 295 and 296 tests that limit to the point, and the order of widths makes one
    // header switch in both directions.
    struct Case {
        int width;
        bool stacked;
    };
    for (const Case& c :
         {Case{600, false}, Case{295, true}, Case{296, false}, Case{240, true}, Case{500, false}}) {
        header.resize(c.width, 80);
        header.show();
        QApplication::processEvents();
        EXPECT_EQ(header.isStacked(), c.stacked) << c.width;
        // Applies the pending layout at once, so that the positions read below belong to the
        // current arrangement.
        header.layout()->activate();
        if (c.stacked) {
            EXPECT_GE(remove->y(), name->geometry().bottom()) << c.width;
            EXPECT_EQ(remove->x(), 0) << c.width;
        } else {
            // QRect::right() is the last column inside the rectangle, so at a width of 600 the
            // trailing edge is 599.
            EXPECT_EQ(remove->geometry().right(), c.width - 1) << "at the trailing edge, " << c.width;
            // Both are centred on one line: half of the name's 30 is 15, half of the button's 24
            // is 12, so the button sits 3 points lower than the name.
            EXPECT_EQ(remove->y() + remove->height() / 2, name->y() + name->height() / 2) << c.width;
        }
    }
    // A minimum width of 296 would keep a pane from getting narrow enough for the stacked form to
    // be used.
    EXPECT_LE(header.minimumSizeHint().width(), 230) << "a pane may be as narrow as the name";
}

// A played chip keeps its name on one line: a name too long for it ends short, and its
// passes still stand whole before the remove button.
TEST(PlayedSectionChipTest, ALongNameIsCutShortBeforeItsPasses)
{
    // Renders a chip of 160 by 24 points into a recording device and returns the texts in the
    // order they were painted. The painter has a block of its own so that it has ended before the
    // recorded lines are read.
    const auto drawnTexts = [](const std::string& label) {
        PlayedSectionChip chip({label, {1, 12}, 2});
        chip.resize(160, 24);
        test::RecordingPaintDevice device(chip.size());
        {
            QPainter painter(&device);
            chip.render(&painter);
        }
        QStringList texts;
        static const QRegularExpression line(QStringLiteral("^text \"(.*)\" ([-0-9.]+),"));
        for (const QString& recorded : device.lines())
            if (const auto match = line.match(recorded); match.hasMatch())
                texts << match.captured(1);
        return texts;
    };
    const QStringList longName = drawnTexts("Interlude Before The Last Chorus");
    ASSERT_GE(longName.size(), 2);
    EXPECT_TRUE(longName.front().endsWith(QChar(0x2026))) << longName.front().toStdString();
    // The recorder may hold the sign and the digit as separate texts, hence the join. The label
    // has no digit itself, so a 2 must come from the passes.
    EXPECT_TRUE(longName.join(QString()).contains(QStringLiteral("2"))) << "the passes are drawn";
    const QStringList shortName = drawnTexts("Verse");
    ASSERT_FALSE(shortName.isEmpty());
    EXPECT_EQ(shortName.front(), QStringLiteral("Verse"));
}

// A name too long for its row is cut short before the passes and the length, which keep
// their place and size; a short one is drawn whole.
TEST(AvailableSectionRowTest, ALongNameIsCutShortBeforeThePassesAndTheLength)
{
    // A painted text with its horizontal start, taken from the recorded line; the position is
    // needed to prove that texts do not overlap.
    struct Drawn {
        QString text;
        double x = 0;
    };
    // Works like the chip's helper but keeps the x positions, for a row of 254 by 34 points
    // spanning bars 1 to 12 with two passes.
    const auto drawn = [](const std::string& label, bool played) {
        AvailableSectionRow row({label, {1, 12}, 2}, true, played);
        row.resize(254, 34);
        test::RecordingPaintDevice device(row.size());
        {
            QPainter painter(&device);
            row.render(&painter);
        }
        std::vector<Drawn> texts;
        static const QRegularExpression line(QStringLiteral("^text \"(.*)\" ([-0-9.]+),"));
        for (const QString& recorded : device.lines())
            if (const auto match = line.match(recorded); match.hasMatch())
                texts.push_back({match.captured(1), match.captured(2).toDouble()});
        return texts;
    };
    const QString bars = QString::fromStdString(localizedCount("scores.sections.bars", 12));
    for (const bool played : {true, false}) {
        const auto texts = drawn("Interlude Before The Last Chorus", played);
        // The name, the unplayed note, the length, then the passes (its sign may come apart
        // from its digits).
        const auto length =
            std::find_if(texts.begin(), texts.end(), [&](const Drawn& t) { return t.text == bars; });
        ASSERT_NE(length, texts.end());
        // A played row paints the name and then the length, at index 1; an unplayed one has its
        // note in between, which moves the length to index 2. This also makes the step back to
        // length - 1 valid further down.
        ASSERT_EQ(length - texts.begin(), played ? 1 : 2);
        ASSERT_NE(length + 1, texts.end());
        const Drawn& sign = *(length + 1);
        EXPECT_TRUE(sign.text.startsWith(QChar(0x00D7))) << sign.text.toStdString();
        const QString name = texts.front().text;
        EXPECT_TRUE(name.endsWith(QChar(0x2026))) << name.toStdString();
        if (!played) {
            EXPECT_EQ(texts[1].text, localized("scores.sections.unplayed"))
                << "the shorter text keeps its size";
        }
        // The last leading text ends a spacer of 4 and twice the spacing before the passes.
        const Drawn& leading = *(length - 1);
        // The text before the length is the bold name in a played row and the smaller unplayed
        // note otherwise, so its width must be measured in the matching font.
        const QFont font = played ? BrandType::font(13, QFont::Bold) : BrandType::font(9, QFont::DemiBold);
        // The 20 points are the spacer of 4 plus twice a spacing of 8, and the 0.5 allows for
        // rounding in the measured width. With the passes sign at x = 200, for example, the
        // leading text may end at 180.5 at the latest.
        EXPECT_LE(leading.x + QFontMetricsF(font).horizontalAdvance(leading.text), sign.x - 20 + 0.5)
            << leading.text.toStdString();
    }
    EXPECT_EQ(drawn("Verse", true).front().text, QStringLiteral("Verse"));
}

} // namespace
} // namespace qv
