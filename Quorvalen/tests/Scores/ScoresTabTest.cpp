/*
 * Drives the scores tab, the reader and editor windows and the new-score strings sheet as real
 * widgets, with synthetic clicks, keys and drags. The fixture ties a library in a temporary
 * folder, a defaults store and a window manager together, and each tab receives the library and
 * the services that point to the other two. A test fills the library with made-up scores, shows a
 * tab, acts on its widgets, then checks the browser's state, the windows opened and the library.
 * Cards, saves and thumbnails can arrive later than the call that causes them, so such checks wait
 * in the event loop. Appearance, animations, the file inbox, the open score ids and the focused
 * values are shared by the whole process, so a test must set or drain what it relies on.
 */
#include "ScoreFixtures.h"

#include "Notation/ScoreFacts.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "ScorePickers/DrumToggle.h"
#include "ScoreReader/ReaderControlRow.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/LibraryBrowser.h"
#include "Scores/LibraryBrowserView.h"
#include "Scores/NewScoreStringsSheet.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/ScoreCard.h"
#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreItem.h"
#include "Scores/ScoreVignette.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "ScoresTab/ScoresTab.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/WindowManager.h"

#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>

namespace qv {
namespace {

using test::makeScore;

// The members depend on their order. C++ builds them from top to bottom after the base class, so
// the temporary folder exists before the library, and the clock before the library that takes its
// function. They are destroyed in reverse, so the services go before the manager and the store
// they point to.
class ScoresTabTest : public test::TemporaryFolderTest {
protected:
    ScoresTabTest()
    {
        services.windows = &windows;
        services.defaults = &defaults;
        // Each factory captures the fixture, so a window can only be asked for while the fixture
        // lives. The group's value is the score's id, and it reaches the window as the library's
        // own id type.
        windows.registerGroup(ScoreWindows::readerGroup, [this](const std::optional<QUuid>& value) {
            return new ScoreReaderWindow(library, idOf(value), {});
        });
        // The editor comes from a static function instead of a constructor because opening can
        // fail: for an id that is neither stored nor reserved it gives a null pointer.
        windows.registerGroup(ScoreWindows::editorGroup, [this](const std::optional<QUuid>& value) {
            return ScoreEditorWindow::open(library, idOf(value), {});
        });
    }
    // Turns the window manager's QUuid into the library's Uuid by way of text. QUuid writes braces
    // around its text by default, so they are switched off here. Both dereferences need a value:
    // the caller must pass an id, and the text must parse.
    static Uuid idOf(const std::optional<QUuid>& value)
    {
        return *Uuid::parse(value->toString(QUuid::WithoutBraces).toStdString());
    }
    // Lists the windows now open in a group, cast to the class the test expects. The class must
    // match the group, since a window of another class would stay in the list as a null pointer.
    // The reader is the default, and editor tests name theirs.
    template <typename Window = ScoreReaderWindow> std::vector<Window*> open(const QString& group) const
    {
        std::vector<Window*> found;
        for (QWidget* each : windows.groupWindows(group))
            found.push_back(qobject_cast<Window*>(each));
        return found;
    }

    // Supplies the library's time in place of the system clock.
    test::SteppingClock clock;
    // The folder named here need not exist yet: a later test accepts either a missing or an empty
    // directory as long as nothing is saved.
    ScoreLibrary library{folder / "Partitions", std::nullopt, clock.clock()};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    WindowManager windows;
    // Holds plain pointers to the two members above, set in the constructor. Tests that need their
    // own thumbnail renderer put it here before they make the tab.
    ScoresServices services;
};

TEST_F(ScoresTabTest, TheTabListsFindsAndOpensScoresAndOffersTheFileCommands)
{
    // This tab is made before the first save, so it shows the empty text and a count of 0. The
    // list is tested on a second tab made after the saves.
    ScoresTab empty(library, services);
    empty.resize(1100, 800);
    empty.show();
    EXPECT_TRUE(empty.browserView()->emptyText()->isVisible());
    EXPECT_EQ(empty.browserView()->countText(), localizedFormat("scores.count.other", {std::int64_t(0)}));

    for (const char* title : {"Walking bass", "Éclair", "Slap"})
        ASSERT_TRUE(library.save(makeScore(title)));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    EXPECT_FALSE(tab.browserView()->emptyText()->isVisible());
    EXPECT_EQ(tab.browserView()->items().size(), 3u);

    // The search ignores case and accents and matches part of a title: \"ecl\" finds \"Éclair\"
    // and leaves out \"Walking bass\" and \"Slap\", so one of three items stays and the count text
    // gives both numbers.
    QTest::keyClicks(tab.browserView()->searchField()->lineEdit(), QStringLiteral("ecl"));
    ASSERT_EQ(tab.browserView()->items().size(), 1u);
    EXPECT_EQ(tab.browserView()->countText(),
              localizedFormat("partitions.found", {std::int64_t(1), std::int64_t(3)}));

    ScoreItem* card = tab.browserView()->items().front();
    // A double click, as the window system sends it: press, release, double click, release.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QTest::mouseDClick(card, Qt::LeftButton, {}, card->rect().center());
    // The double click has to open exactly one reader, although its first press and release also
    // make up a single click.
    const auto readers = open(ScoreWindows::readerGroup);
    ASSERT_EQ(readers.size(), 1u);
    // A single click selects only after a delay. The double click must cancel that pending
    // selection, or the card would become selected behind the reader that has just opened.
    EXPECT_FALSE(card->clickPending());
    EXPECT_TRUE(tab.browser().selectedScores().empty()) << "its clicks select nothing";

    // To a screen reader the card is a button that reads, edits and selects.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Button);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Éclair, ") + ScoreFacts::text(card->score()))
        << "its texts read together";
    // The card's labels are folded into its own name, so a screen reader does not meet the same
    // texts a second time as children.
    EXPECT_EQ(element->childCount(), 0);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), localized("partitions.edit"),
                           localized("a11y.carnet.select")}));
    // Actions are run by name, and the names are localized, so the same lookup serves for the list
    // above and for the call. The selection made this way skips the click delay.
    actions->doAction(localized("a11y.carnet.select"));
    EXPECT_EQ(tab.browser().selectedScores().size(), 1u);
    EXPECT_TRUE(element->state().selected);
    EXPECT_EQ(readers.front()->windowTitle(), localizedFormat("scores.window.read", {std::string("Éclair")}));

    // The values describe the tab at the moment of the call. They are fetched again further down,
    // once a score is selected, because the export command depends on the selection.
    const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(&tab);
    ASSERT_TRUE(values.newDocumentAction && values.scoreFileActions);
    EXPECT_EQ(values.newDocumentAction->title, localized("scores.new"));
    EXPECT_TRUE(values.scoreFileActions->open && values.scoreFileActions->importScore);

    // With one score chosen, the File menu's Export opens the export sheet for it.
    tab.browser().select(card->score().id(), {});
    const FocusedValues chosen = FocusedValuesRegistry::shared().valuesFor(&tab);
    ASSERT_TRUE(chosen.scoreFileActions && chosen.scoreFileActions->exportScore);
    chosen.scoreFileActions->exportScore();
    // The exporter is checked before its sheet, since the sheet belongs to the exporter and is
    // null again once cancelled.
    ASSERT_NE(tab.exporter(), nullptr);
    ASSERT_NE(tab.exporter()->sheet(), nullptr);
    EXPECT_TRUE(tab.exporter()->sheet()->isVisible());
    tab.exporter()->sheet()->cancelButton()->click();
    EXPECT_EQ(tab.exporter()->sheet(), nullptr);
    // The readers were given the fixture's library by reference, so they are deleted here while it
    // still exists.
    for (ScoreReaderWindow* each : readers)
        delete each;
}

// Checks labels that already exist when the appearance changes: a colour read once at construction
// would stay at its dark value. The change is made in both directions.
TEST_F(ScoresTabTest, TheTextsOfTheTabFollowAChangeOfAppearance)
{
    const auto textColour = [](const QLabel* label) { return label->palette().color(QPalette::WindowText); };
    // The test main sets the appearance back to its fixed dark one after every test.
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    // One tab is made before the save for its empty text and one after it for a card's title, so
    // both kinds of label are followed through the same change.
    ScoresTab empty(library, services);
    ASSERT_TRUE(library.save(makeScore("Slap")));
    ScoresTab listed(library, services);
    ASSERT_EQ(listed.browserView()->items().size(), 1u);
    const QLabel* title = nullptr;
    // A card holds several labels, so the title is found by its text and not by its position among
    // the children.
    for (const QLabel* label : listed.browserView()->items().front()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Slap"))
            title = label;
    ASSERT_NE(title, nullptr);
    const QLabel* emptyText = empty.browserView()->emptyText();
    const QColor darkText = textColour(title);
    // The two labels start from the same colour, so one remembered value serves as the dark
    // reference for both.
    ASSERT_EQ(textColour(emptyText), darkText);

    // Dark text on the light page, not the dark appearance's light text.
    BrandAppearance::apply(BrandAppearance::Mode::light);
    EXPECT_NE(textColour(title), darkText);
    // Being different from dark is not enough. The colour must also be the one the brand's text
    // colour resolves to for that widget now.
    EXPECT_EQ(textColour(title), BrandColor::text().color(title));
    EXPECT_EQ(textColour(emptyText), BrandColor::text().color(emptyText));
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    EXPECT_EQ(textColour(title), darkText);
}

// A list made in the dark appearance and switched to light draws as one made in light: its
// separators too take the line colour of the appearance in force.
TEST_F(ScoresTabTest, AListMadeBeforeAChangeOfAppearanceLooksLikeOneMadeAfterIt)
{
    BrandAppearance::setAdaptive(true);
    for (const char* title : {"One", "Two", "Three"})
        ASSERT_TRUE(library.save(makeScore(title)));
    // Gives every tab the same size before taking its picture, so that two pictures can be
    // compared pixel for pixel. Only the scroll area is grabbed, which leaves the header out. The
    // wait uses EXPECT because ASSERT returns without a value and cannot stand in a function that
    // returns an image.
    const auto image = [](ScoresTab& tab) {
        tab.resize(900, 500);
        tab.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tab));
        QApplication::processEvents();
        return tab.browserView()->findChild<QScrollArea*>()->grab().toImage();
    };
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    ScoresTab before(library, services);
    // The list layout is chosen on the first tab only. The last comparison can hold only if the
    // second tab also comes up as a list, with nothing but the library and the services in common.
    before.browser().setLayout(LibraryLayout::list);
    const QImage dark = image(before);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    ScoresTab after(library, services);
    const QImage light = image(after);
    // Guards the comparison that follows: if the appearance changed nothing in the picture, two
    // equal images would prove nothing.
    EXPECT_NE(light, dark);
    EXPECT_EQ(image(before), light);
}

// The page the tab stands on shows through the scores' scroll area, below the last row as
// around the header: the area draws no panel of its own.
TEST_F(ScoresTabTest, ThePageShowsThroughTheScoresScrollArea)
{
    // A page in one flat colour that the brand's surfaces would not produce by chance makes it
    // plain, at a single pixel, whether anything was painted over it.
    struct Page : QWidget {
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 40, 40)); }
    } page;
    ASSERT_TRUE(library.save(makeScore("One")));
    // The page is the tab's parent and deletes it, so there is no delete here. The page itself
    // lives on the stack.
    auto* tab = new ScoresTab(library, services, &page);
    tab->browser().setLayout(LibraryLayout::list);
    page.resize(900, 500);
    tab->resize(page.size());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::processEvents();
    const QScrollArea* scroll = tab->browserView()->findChild<QScrollArea*>();
    // The page is grabbed with its children, so the picture holds what the tab and its scroll area
    // paint on top of the colour.
    const QImage shown = page.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(200, 40, 40));
    // With one row in a window 500 high, a point 10 above the lower edge of the scroll area lies
    // well below the last row. It is mapped to the page because the picture is in the page's
    // coordinates.
    const QPoint belowTheRows = scroll->mapTo(&page, QPoint(scroll->width() / 2, scroll->height() - 10));
    EXPECT_EQ(shown.pixelColor(belowTheRows), QColor(200, 40, 40));
}

// The rename alert opens on the current title in a field that its placeholder names, and
// saves the trimmed text.
TEST_F(ScoresTabTest, TheRenameAlertOpensOnTheTitleAndSavesTheTrimmedText)
{
    ASSERT_TRUE(library.save(makeScore("Old title")));
    ScoresTab tab(library, services);
    tab.show();
    // A copy, not a reference, because the rename changes the library's list while the id is still
    // needed for the lookup at the end.
    const Score score = library.scores().front();
    tab.browserView()->beginRename(score);
    // The call above returns while the dialog is still open, so the test can find it among the
    // view's children and fill it in.
    auto* dialog = tab.browserView()->findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), localized("scores.rename"));
    EXPECT_EQ(dialog->okButtonText(), localized("scores.rename.confirm"));
    EXPECT_EQ(dialog->cancelButtonText(), localized("scores.cancel"));
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Old title"));
    EXPECT_EQ(field->placeholderText(), localized("scores.title"));
    // The field and the two buttons only: the dialog's own prompt ("Enter a value:") is not shown.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisibleTo(dialog)) << label->text().toStdString();
    // Blanks on both sides and a line end put the trimming to the test: the title saved must be
    // exactly \"New title\".
    field->setText(QStringLiteral("  New title \n"));
    dialog->accept();
    // Listed once the library has written it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return library.score(score.id())->title == "New title"; },
                                test::patientMilliseconds));
}

// A deleted score is gone for good, so the question's Return keeps it: only a press on
// Delete deletes.
TEST_F(ScoresTabTest, ReturnInTheDeleteQuestionKeepsTheScore)
{
    ASSERT_TRUE(library.save(makeScore("Kept")));
    ScoresTab tab(library, services);
    tab.show();
    // Asking only puts up the question. The score stays in the library until the box is answered,
    // and the test can go on to send a key to it.
    tab.browserView()->requestDelete(library.scores().front());
    auto* box = tab.browserView()->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), localized("scores.cancel"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    // In a message box Return presses the default button, which was just checked to be the cancel
    // button.
    QTest::keyClick(box, Qt::Key_Return);
    // Gives a deletion queued by the answer the chance to run, so that the count below would
    // notice it.
    QApplication::processEvents();
    EXPECT_EQ(library.scores().size(), 1u);
}

// The question names the score by its title as written, also when the title looks like markup.
TEST_F(ScoresTabTest, TheDeleteQuestionNamesTheTitleAsWritten)
{
    ASSERT_TRUE(library.save(makeScore("<b>Blues</b>")));
    ScoresTab tab(library, services);
    tab.show();
    tab.browserView()->requestDelete(library.scores().front());
    auto* box = tab.browserView()->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    // Built from the same localized pattern as the box, with the title's tags left in, to compare
    // whole sentences.
    const QString question = localizedFormat("partitions.delete.confirm", {std::string("<b>Blues</b>")});
    // The list is kept in a variable so that the begin and end passed to the search, and the end
    // compared afterwards, belong to the same list.
    const auto labels = box->findChildren<QLabel*>();
    // The accessible name is compared because it is what a screen reader speaks. A message box can
    // hold other labels, so all of them are searched, and a label without an interface is passed
    // over.
    const auto spoken = std::find_if(labels.begin(), labels.end(), [&](QLabel* label) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(label);
        return element != nullptr && element->text(QAccessible::Name) == question;
    });
    EXPECT_NE(spoken, labels.end()) << "read and shown with its tags";
    box->reject();
}

// Thumbnails stand the grid's 28 points apart and 4 in from its top and side, the room each
// card keeps for its outline counted in.
TEST_F(ScoresTabTest, GridThumbnailsStandTheGridsSpacingApart)
{
    for (const char* title : {"One", "Two"})
        ASSERT_TRUE(library.save(makeScore(title)));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    std::vector<int> lefts;
    for (const ScoreCard* card : tab.browserView()->findChildren<ScoreCard*>()) {
        // Measured from the thumbnail and not from the card, whose frame is larger by the room for
        // the outline. Mapping to the card's parent puts both thumbnails in the same coordinates.
        const QPoint corner = card->vignette()->mapTo(card->parentWidget(), QPoint());
        lefts.push_back(corner.x());
        // The same top for both also shows that they stand in one row, which the horizontal
        // distance below takes for granted.
        EXPECT_EQ(corner.y(), 4);
    }
    // The order in which children are found says nothing about where they stand, so the left edges
    // are sorted before the first is taken as the leftmost.
    std::sort(lefts.begin(), lefts.end());
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[0], 4);
    // A thumbnail is 180 wide and the gap is 28, so the second starts 208 after the first: at 4
    // and 212.
    EXPECT_EQ(lefts[1] - lefts[0], 180 + 28);
}

// A screen reader meets the tab's title, then the scores in their shown order, however their
// rows came to be made, and no separator between them.
TEST_F(ScoresTabTest, AScreenReaderMeetsTheTitleThenTheScoresInTheirShownOrder)
{
    // Numbers are padded to two digits so that the order by title is also the order by number.
    // Without the zero, \"Score 10\" would sort before \"Score 2\".
    for (int index = 0; index < 40; ++index)
        ASSERT_TRUE(library.save(
            makeScore(QStringLiteral("Score %1").arg(index, 2, 10, QLatin1Char('0')).toStdString())));
    ScoresTab tab(library, services);
    tab.browser().setSort(LibrarySort::title);
    tab.browser().setLayout(LibraryLayout::list);
    // The window is low so that the forty rows do not all fit and some are made only by scrolling.
    tab.resize(1100, 500);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // The last rows are made before those in the middle.
    QScrollBar* bar = tab.browserView()->findChild<QScrollArea*>()->verticalScrollBar();
    // Jumps to the end, the middle and the top in turn. Events are processed after each jump so
    // that the rows there are really made before the next one, which makes the order of creation
    // differ from the order shown.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    bar->setValue(0);
    QApplication::processEvents();

    QStringList spoken;
    bool frames = false;
    // Visits the accessible tree depth first, each element before its children, and notes the
    // headings and the score buttons on the way. It is a std::function because it has to call
    // itself.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* element) {
        if (element->role() == QAccessible::Heading)
            spoken << QStringLiteral("heading");
        // The name starts with the title, followed by a comma and the facts, so the part before
        // the first comma is the title alone, such as \"Score 07\".
        if (element->role() == QAccessible::Button && qobject_cast<ScoreItem*>(element->object()))
            spoken << element->text(QAccessible::Name).section(QLatin1Char(','), 0, 0);
        // Remembers whether any element in the tree has the border role, the one a separator made
        // as a frame widget would show.
        frames = frames || element->role() == QAccessible::Border;
        for (int index = 0; index < element->childCount(); ++index)
            walk(element->child(index));
    };
    walk(QAccessible::queryAccessibleInterface(&tab));
    QStringList expected{QStringLiteral("heading")};
    for (int index = 0; index < 40; ++index)
        expected << QStringLiteral("Score %1").arg(index, 2, 10, QLatin1Char('0'));
    // The lists are joined into one text each so that a failure prints both orders in full.
    EXPECT_EQ(spoken.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    EXPECT_FALSE(frames) << "the list's separators are drawn lines";
}

// The header's segments light the order and the layout chosen, by a click or elsewhere.
TEST_F(ScoresTabTest, TheOrderAndLayoutSegmentsLightWhatIsChosen)
{
    ASSERT_TRUE(library.save(makeScore("One")));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    // The segments are found in the order they were made: the sort order first, the layout second.
    // The size check protects the two lookups by position.
    const auto segments = tab.browserView()->findChildren<BrandSegment*>();
    ASSERT_EQ(segments.size(), 2);
    BrandSegment* sort = segments[0];
    BrandSegment* layout = segments[1];
    EXPECT_EQ(layout->selection().toInt(), int(LibraryLayout::grid));
    QTest::mouseClick(layout->cells()[1], Qt::LeftButton);
    EXPECT_EQ(tab.browser().layout(), LibraryLayout::list);
    EXPECT_EQ(layout->selection().toInt(), int(LibraryLayout::list));
    // The third cell stands for the tempo order. The click must reach the browser's state as well
    // as the lit cell.
    QTest::mouseClick(sort->cells()[2], Qt::LeftButton);
    EXPECT_EQ(tab.browser().sort(), LibrarySort::tempo);
    EXPECT_EQ(sort->selection().toInt(), int(LibrarySort::tempo));
    // The other direction: the order is set on the browser without a click, and the segment has to
    // follow.
    tab.browser().setSort(LibrarySort::title);
    EXPECT_EQ(sort->selection().toInt(), int(LibrarySort::title));
}

// Covers the path from a mouse selection to the keyboard: the click selects a card and leaves the
// focus where Return opens that score in a reader.
TEST_F(ScoresTabTest, ReturnReadsTheChosenScore)
{
    for (const char* title : {"A", "B", "C"})
        ASSERT_TRUE(library.save(makeScore(title, 8)));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Keys go to the widget with the focus, and that takes an active window.
    tab.activateWindow();

    // The middle card is used, so a Return that simply opened the first or last score would fail
    // the test.
    ScoreItem* card = tab.browserView()->items()[1];
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    // A single click selects once the time for a second one is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.browser().selectedScores().size() == 1u; }));
    // The key is sent to whatever has the focus after the click, not to a widget the test picks,
    // so the click's effect on the focus is tested too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const auto readers = open(ScoreWindows::readerGroup);
    ASSERT_EQ(readers.size(), 1u);
    EXPECT_EQ(readers.front()->scoreID(), card->score().id());
    for (ScoreReaderWindow* each : readers)
        delete each;
}

// The chosen score is the library's current version: notes saved from an editor make it
// exportable, and a chosen score deleted elsewhere can no longer be exported.
TEST_F(ScoresTabTest, TheFileCommandsFollowTheChosenScoreAsTheLibraryChangesIt)
{
    const Score blank = makeScore("Blank", 0);
    ASSERT_TRUE(library.save(blank));
    ScoresTab tab(library, services);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Fetches the values anew at each call, because the export command is present or absent
    // according to the selection and the library at that moment.
    const auto exportable = [&] {
        const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(&tab);
        return values.scoreFileActions && values.scoreFileActions->exportScore;
    };
    // The selection is made once and never renewed. What changes below is only the score behind
    // the chosen id.
    tab.browser().select(blank.id(), {});
    EXPECT_FALSE(exportable()) << "a score without notes";

    // Keeps the blank score's id and takes its content from a score with 3 notes, so the save
    // replaces the stored score and does not add another.
    ASSERT_TRUE(library.save(Score(blank.id(), makeScore("Blank", 3))));
    EXPECT_TRUE(exportable()) << "its notes were saved meanwhile";

    library.remove(*library.score(blank.id()));
    EXPECT_FALSE(exportable()) << "it was deleted";
}

// A file picked in the tab's open panel is not read on the main thread: it goes to the
// application's file inbox, whose receiver reads it on its own thread and opens the reader
// (the tab, which leaves with its page, would drop a reading of its own).
TEST_F(ScoresTabTest, AFilePickedInTheOpenPanelGoesToTheInboxToBeReadOffTheMainThread)
{
    // Empties the inbox, which the whole process shares, so that a path left by an earlier test
    // does not turn up in the comparison below.
    ScoreFileInbox::shared().takePending();
    // The file holds a real encoded score. A reading started by the tab could therefore succeed,
    // and would show up as a reader window or a new score.
    const Bytes bytes = ScoreStore::encode(makeScore("Picked"));
    const QString path = QString::fromStdString(
        folder.write("Picked.quorvalen", std::string(bytes.begin(), bytes.end())).string());
    ScoresTab tab(library, services);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    const FocusedValues values = FocusedValuesRegistry::shared().valuesFor(&tab);
    ASSERT_TRUE(values.scoreFileActions && values.scoreFileActions->open);

    // The panel is Qt's own file dialog: it is answered as soon as it shows.
    bool picked = false;
    QTimer answer;
    // The open command returns only once the panel is closed, so the test cannot answer it in the
    // next statement. The timer fires inside the panel's own event loop and looks for it among the
    // top-level windows.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* panel = qobject_cast<QFileDialog*>(window);
            // The timer repeats every 10 milliseconds, so the flag makes sure that the panel is
            // answered only once.
            if (panel != nullptr && panel->isVisible() && !picked) {
                panel->selectFile(path);
                // Called by name because QFileDialog declares this slot protected.
                QMetaObject::invokeMethod(panel, "accept");
                picked = true;
            }
        }
    });
    answer.start(10);
    values.scoreFileActions->open();
    answer.stop();
    ASSERT_TRUE(picked);
    // The one picked path waits in the inbox, unread. With no receiver at work in this test, no
    // reader opens and the library stays empty.
    EXPECT_EQ(ScoreFileInbox::shared().takePending(), QStringList{path});
    EXPECT_TRUE(open(ScoreWindows::readerGroup).empty());
    EXPECT_TRUE(library.scores().empty());
}

// Walks the focus through the tab with the Tab key, from the search field on, and checks at every
// stop that the focused widget has an area of its own to show.
TEST_F(ScoresTabTest, EveryTabStopShowsOnScreenAndTheCardsAreAmongThem)
{
    for (const char* title : {"A", "B"})
        ASSERT_TRUE(library.save(makeScore(title)));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    tab.activateWindow();
    // The focus widget is null while no window of the application is active, so the walk starts
    // only after activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tab));
    tab.browserView()->searchField()->lineEdit()->setFocus(Qt::TabFocusReason);
    // The cards are one stop: the browser view takes the focus and the arrows move among them.
    bool cardsReached = false;
    // Twenty presses are a fixed bound. The walk does not look for the end of the chain, and it
    // may go round more than once.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A stop whose own area is covered by its children shows nothing of the focus.
        EXPECT_FALSE(focus->visibleRegion().isEmpty()) << focus->metaObject()->className();
        cardsReached = cardsReached || focus == tab.browserView();
    }
    EXPECT_TRUE(cardsReached);
}

// A drag on the empty space beside the cards selects those it touches.
TEST_F(ScoresTabTest, ALassoDragSelectsTheCardsItTouches)
{
    for (const char* title : {"A", "B", "C"})
        ASSERT_TRUE(library.save(makeScore(title)));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // The positions and scores below rely on the order of the items: the first two are the ones
    // the drag touches.
    const auto& items = tab.browserView()->items();
    ASSERT_EQ(items.size(), 3u);
    // The empty space beside the cards belongs to their parent, so the drag is sent there. A
    // card's geometry is given in that parent's coordinates and can be used as it is.
    QWidget* content = items[0]->parentWidget();
    // From below the first row of cards, up over the first two.
    const QRect first = items[0]->geometry();
    const QRect second = items[1]->geometry();
    // Starts 6 below the first card and 10 in from its left edge, and ends at the second card's
    // centre. The rectangle between the two points crosses the first card and half of the second,
    // and stops short of the third.
    const QPoint start(first.left() + 10, first.bottom() + 6);
    const QPoint end(second.center());
    QTest::mousePress(content, Qt::LeftButton, {}, start);
    // In a move event no button changes, so the button is none, while the held left button stands
    // in the set of buttons. That set is what tells a drag from a plain move.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), content->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &move);
    QTest::mouseRelease(content, Qt::LeftButton, {}, end);
    const auto selected = tab.browser().selectedScores();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].id(), items[0]->score().id());
    EXPECT_EQ(selected[1].id(), items[1]->score().id());
    // The first card touched becomes the anchor.
    EXPECT_EQ(tab.browser().anchor(), items[0]->score().id());
}

// Follows a new score through its whole life: strings chosen, a note entered, saved, deleted from
// the library, its window closed without saving, and its id opened again. Each stage relies on the
// one before.
TEST_F(ScoresTabTest, ANewScoreAsksForTheStringsAndJoinsTheLibraryOnlyWhenSaved)
{
    ScoreWindows::openNewScore(windows);
    const auto editors = open<ScoreEditorWindow>(ScoreWindows::editorGroup);
    ASSERT_EQ(editors.size(), 1u);
    ScoreEditorWindow* editor = editors.front();
    // Filled in by the wait below, which looks for the sheet again at each turn, because it may
    // appear only after the editor window has opened.
    NewScoreStringsSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (sheet = editor->findChild<NewScoreStringsSheet*>()) && sheet->isVisible(); },
        test::patientMilliseconds));
    EXPECT_EQ(StringsChoiceCard::stringNames(sheet->fiveStrings()->tuning()),
              QStringLiteral("B · E · A · D · G"));
    QTest::mouseClick(sheet->fiveStrings(), Qt::LeftButton);

    // The new score is the window's alone: nothing in the library or its folder.
    EXPECT_TRUE(library.scores().empty());
    EXPECT_TRUE(!std::filesystem::exists(library.directory())
                || std::filesystem::is_empty(library.directory()));
    const Score& made = editor->editor().score();
    // The id is copied because the reference above leads into the editor, which is gone by the
    // time the id is needed again.
    const Uuid madeId = made.id();
    EXPECT_EQ(made.tuningID, "fiveString");
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(made.title, localized("scores.default.written").toStdString());
    EXPECT_TRUE(OpenScoreIDs::shared().contains(made.id())) << "a new score counts as edited at once";
    // The library reads its folder again without finding the new score, and the window has to stay
    // open all the same.
    library.reload();
    EXPECT_EQ(open<ScoreEditorWindow>(ScoreWindows::editorGroup).size(), 1u)
        << "a listing without it does not close it";

    editor->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(4, 0, true); });
    EXPECT_TRUE(library.scores().empty()) << "a note alone does not save";
    ASSERT_TRUE(editor->editor().save());
    ASSERT_EQ(library.scores().size(), 1u);

    // Deleting the score keeps its window and its edits.
    ASSERT_TRUE(library.remove(library.scores().front()));
    QApplication::processEvents();
    EXPECT_EQ(open<ScoreEditorWindow>(ScoreWindows::editorGroup).size(), 1u);
    EXPECT_TRUE(editor->editor().hasUnsavedChanges());
    // Replaces the question about unsaved changes before the window is closed. Otherwise the close
    // would wait for a person's answer.
    editor->setCloseQuestion([](QWidget&) { return ScoreEditorWindow::CloseAnswer::discard; });
    editor->close();
    // The window may leave its group only after the close call has returned, so its going is
    // waited for. The check of the open ids depends on it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return open<ScoreEditorWindow>(ScoreWindows::editorGroup).empty(); },
                                test::patientMilliseconds));
    EXPECT_FALSE(OpenScoreIDs::shared().contains(madeId));

    // Its id stays reserved: opened again, it is a new score once more.
    const std::unique_ptr<ScoreEditorWindow> again(ScoreEditorWindow::open(library, madeId, {}));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->editor().score().isEmpty());
}

// A random id belongs to no stored score and was never reserved for a new one, so opening gives
// null and not an empty editor.
TEST_F(ScoresTabTest, AnIdThatIsNeitherStoredNorReservedOpensNoEditor)
{
    EXPECT_EQ(ScoreEditorWindow::open(library, Uuid::random(), {}), nullptr);
}

// The reader does not open the editor itself: it runs the action it was given with the score it
// shows. Here the action goes through the window manager, so the editor appears in its group.
TEST_F(ScoresTabTest, TheReaderOpensItsScoreInTheEditor)
{
    const Score score = makeScore("Read then edit");
    ASSERT_TRUE(library.save(score));
    ScoreReaderWindow reader(library, score.id(), {});
    reader.setEditAction([this](const Score& shown) { ScoreWindows::openEditor(windows, shown); });
    reader.editButton()->click();
    const auto editors = open<ScoreEditorWindow>(ScoreWindows::editorGroup);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors.front()->editor().score().id(), score.id());
    // Only a new score asks for its strings. A stored one already has its tuning.
    EXPECT_FALSE(editors.front()->editor().choosingStrings());
    editors.front()->close();
}

// A bare widget stands in for the notation. It asks for no height of its own, so the height it
// gets is what the window's layout hands it.
TEST_F(ScoresTabTest, TheNotationTakesTheHeightTheTitleAndFactsLeave)
{
    const Score score = makeScore("Walking bass");
    ASSERT_TRUE(library.save(score));
    QWidget* notation = nullptr;
    ScoreReaderWindow window(library, score.id(),
                             [&](const Score&, QWidget* parent) { return notation = new QWidget(parent); });
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(notation, nullptr);
    // In a window 700 high, the title, the facts and the margins may take less than 200 together.
    EXPECT_GT(notation->height(), 500);
}

TEST_F(ScoresTabTest, TheCardsDrawTheNotationAndTheDrumsAReaderChooses)
{
    Score score = makeScore("Groove", 8);
    // Sixteen hits, half a beat apart, at 0, 0.5 and so on up to 7.5. The score needs drums, or
    // switching them off would not change the picture.
    for (double beat = 0; beat < 16; ++beat)
        score.drums.push_back(GrooveHit{beat * 0.5, GroovePiece::snare, false});
    ASSERT_TRUE(library.save(score));
    // The expected pictures are drawn from the score as the library holds it, since that is the
    // one the card shows.
    const Score saved = library.scores().front();
    // The real drawing is put in place before the tab is made, so that the card's image can be
    // compared with one drawn directly.
    services.thumbnails = [](const Score& each, const ScoreVignetteCache::Shown& shown, qreal width) {
        return thumbnailDrawing(each, shown.display, shown.drums, width);
    };
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // The reader gets the same defaults store that the tab's services point to. The two windows
    // are not connected to each other, so a choice made in the reader has to reach the card
    // through what they share.
    ScoreReaderWindow reader(library, score.id(), {}, {}, &defaults);
    reader.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));

    // Draws the expected picture once at the card's width of 180, then waits until the card's
    // image equals it pixel for pixel. The card keeps its earlier image until the new one is
    // ready, so having an image is not enough. If the expected drawing fails, the wait runs out
    // and the answer is false.
    const auto cardShows = [&](TranscriptionDisplay display, bool drums) {
        const std::optional<QImage> expected = scoreThumbnail(saved, display, drums, 180);
        return QTest::qWaitFor(
            [&] {
                // The card is looked up afresh at each turn, as it may be made again in between.
                // While the list is empty, there is no first item to take.
                if (tab.browserView()->items().size() != 1)
                    return false;
                auto* card = qobject_cast<ScoreCard*>(tab.browserView()->items().front());
                const std::optional<QImage>& image = card->vignette()->image();
                return image && expected && *image == *expected;
            },
            test::patientMilliseconds);
    };
    EXPECT_TRUE(cardShows(TranscriptionDisplay::both, true));
    // The click below is a toggle, so the starting state must be known. From here the choices
    // build on each other: both with drums, both without, tablature without, tablature with.
    ASSERT_TRUE(reader.controls().drumsToggle()->isOn());
    reader.controls().drumsToggle()->click();
    EXPECT_TRUE(cardShows(TranscriptionDisplay::both, false)) << "the drums switched off in the reader";
    // The cell is found by the option it stands for, so the test does not depend on the order of
    // the cells.
    for (BrandSegmentCell* cell : reader.controls().displaySegment()->cells()) {
        if (cell->option() == QStringLiteral("tab"))
            QTest::mouseClick(cell, Qt::LeftButton);
    }
    EXPECT_TRUE(cardShows(TranscriptionDisplay::tab, false));
    reader.controls().drumsToggle()->click();
    EXPECT_TRUE(cardShows(TranscriptionDisplay::tab, true));
}

// A large library makes the cards near the part in view only, and more as the page
// scrolls; their thumbnails are laid out off the main thread and drawn on it.
// A new anchor out of view comes into view at the nearest edge along a 0.15 s ease-out.
TEST_F(ScoresTabTest, TheAnchorScrollsIntoViewAlongAShortEaseOut)
{
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(library.save(makeScore("Score " + std::to_string(100 + i))));
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Remembers the setting, which the whole process shares, so that it can be put back after the
    // slide.
    const bool animated = BrandMotion::animationsEnabled();
    BrandMotion::setAnimationsEnabled(true);
    auto* scroll = tab.browserView()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const Uuid last = tab.browser().shownScores().back().id();
    // Selecting the last score shown also makes it the anchor, and it lies far below the part in
    // view.
    tab.browser().select(last, {});
    auto* slide = tab.browserView()->findChild<QPropertyAnimation*>();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->state(), QAbstractAnimation::Running);
    EXPECT_EQ(slide->duration(), 150);
    EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::OutQuad);
    // No event has been processed since the selection, so the bar still stands at its start. A
    // direct jump would have moved it already.
    EXPECT_EQ(bar->value(), 0) << "it slides, it does not jump";
    ASSERT_TRUE(QTest::qWaitFor([&] { return slide->state() == QAbstractAnimation::Stopped; }));
    BrandMotion::setAnimationsEnabled(animated);
    const auto items = tab.browserView()->items();
    const auto card =
        std::find_if(items.begin(), items.end(), [&](ScoreItem* item) { return item->score().id() == last; });
    ASSERT_NE(card, items.end());
    const QRect inView((*card)->mapTo(scroll->viewport(), QPoint()), (*card)->size());
    // QRect's bottom is the last row inside the rectangle, one less than top plus height. A card
    // from 500 with a height of 300 has its bottom at 799, and adding 1 gives the edge at 800.
    EXPECT_EQ(inView.bottom() + 1, scroll->viewport()->height()) << "the last card at the bottom edge";
}

// Rendering has two steps: the thumbnail function lays a score out and returns a drawing, which is
// run later to make the image. The test counts both steps by thread and compares the scores laid
// out with the cards made.
TEST_F(ScoresTabTest, TheCardsAreMadeAsTheyComeIntoViewAndLaidOutOffTheMainThread)
{
    constexpr int count = 150;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(library.save(makeScore("Score " + std::to_string(100 + i))));
    // Layout may run on several threads at once, so the set is guarded by the mutex and the
    // main-thread count is atomic. The two drawing counts are plain integers because drawing
    // belongs to the main thread, which the last count checks.
    struct Counts {
        std::mutex mutex;
        std::set<Uuid> laidOut;
        std::atomic<int> laidOutOnMain{0};
        int drawn = 0;
        int drawnElsewhere = 0;
    };
    // Shared with the function and with every drawing it returns, so the counts live as long as
    // any of them.
    auto counts = std::make_shared<Counts>();
    const auto onMain = [] { return QThread::currentThread() == QCoreApplication::instance()->thread(); };
    services.thumbnails = [counts, onMain](const Score& score, const ScoreVignetteCache::Shown&,
                                           qreal width) {
        {
            const std::lock_guard lock(counts->mutex);
            counts->laidOut.insert(score.id());
        }
        counts->laidOutOnMain += onMain() ? 1 : 0;
        return ScoreVignetteCache::Drawing([counts, onMain, side = int(width)] {
            ++counts->drawn;
            counts->drawnElsewhere += onMain() ? 0 : 1;
            QImage page(side, side, QImage::Format_ARGB32);
            page.fill(Qt::black);
            return std::optional<QImage>(page);
        });
    };
    ScoresTab tab(library, services);
    tab.resize(1100, 800);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    LibraryBrowserView& view = *tab.browserView();
    // The view keeps a place for each of the 150 scores, though only some have a card. The
    // scrollable height can then cover the whole library.
    ASSERT_EQ(view.placeCount(), std::size_t(count));
    const auto allDrawn = [&] {
        const auto items = view.items();
        // The check for an empty list matters: all_of is true for an empty range, so the wait
        // would otherwise end before the first card exists.
        return !items.empty() && std::all_of(items.begin(), items.end(), [](ScoreItem* item) {
            const auto* card = qobject_cast<ScoreCard*>(item);
            return card != nullptr && card->vignette()->image().has_value();
        });
    };
    ASSERT_TRUE(QTest::qWaitFor(allDrawn, test::patientMilliseconds));
    const std::size_t made = view.items().size();
    // Fewer than 75 cards may exist for 150 scores before any scrolling.
    EXPECT_LT(made, std::size_t(count) / 2) << "only the cards near the part in view";
    std::set<Uuid> madeScores;
    for (ScoreItem* item : view.items())
        madeScores.insert(item->score().id());
    {
        const std::lock_guard lock(counts->mutex);
        EXPECT_EQ(counts->laidOut, madeScores) << "a thumbnail for each card made, and for no other";
    }
    EXPECT_EQ(counts->laidOutOnMain, 0);
    // At least one drawing for each card. The count may be higher, since nothing here forbids
    // drawing a page again.
    EXPECT_GE(counts->drawn, int(made));
    EXPECT_EQ(counts->drawnElsewhere, 0);

    auto* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Jumps straight to the end, so the scores in between never come into view and need no cards.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto items = view.items();
            return !items.empty() && items.back()->score().id() == tab.browser().shownScores().back().id();
        },
        test::patientMilliseconds))
        << "the last card is made once it comes into view";
    EXPECT_LT(view.items().size(), std::size_t(count)) << "the cards scrolled past are not all made";
}

// Leaving the sheet by Escape is also a choice: like Return, it takes four strings. A new score
// therefore never stays without a tuning.
TEST(NewScoreStringsSheetTest, ReturnAndEscapeTakeFourStringsAndEachWayChoosesOnce)
{
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        std::vector<std::string> chosen;
        NewScoreStringsSheet sheet([&](const Tuning& tuning) { chosen.push_back(tuning.id); });
        sheet.show();
        QTest::keyClick(&sheet, Qt::Key(key));
        // Comparing the whole list checks the tuning and the number of calls together: a second
        // call would leave two entries.
        EXPECT_EQ(chosen, std::vector<std::string>{"standard"}) << key;
        EXPECT_FALSE(sheet.isVisible());
    }
    std::vector<std::string> chosen;
    NewScoreStringsSheet sheet([&](const Tuning& tuning) { chosen.push_back(tuning.id); });
    EXPECT_EQ(StringsChoiceCard::stringNames(sheet.fourStrings()->tuning()), QStringLiteral("E · A · D · G"));
    sheet.show();
    QTest::mouseClick(sheet.fiveStrings(), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<std::string>{"fiveString"});
}

// One sheet is made in dark and kept through the change, the other is made in light. Their
// pictures have to match once both are shown in light.
TEST(NewScoreStringsSheetTest, ASheetOpenAcrossAnAppearanceChangeLooksLikeOneOpenedAfterIt)
{
    const auto image = [](NewScoreStringsSheet& sheet) {
        sheet.show();
        return sheet.grab().toImage();
    };
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    NewScoreStringsSheet before([](const Tuning&) {});
    const QImage dark = image(before);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    NewScoreStringsSheet after([](const Tuning&) {});
    const QImage light = image(after);
    const QImage followed = image(before);
    // The shared appearance is set back before the comparisons, which need only the pictures
    // already taken.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
    // Without this difference the equality below would also hold for a sheet that ignored the
    // appearance.
    EXPECT_NE(light, dark);
    EXPECT_EQ(followed, light) << "the title, prompt and footnote follow the scheme";
}

} // namespace
} // namespace qv
