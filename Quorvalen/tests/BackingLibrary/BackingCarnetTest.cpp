/*
 * Drives the song notebook, its imports and its exports with scripted answers in place of dialogs,
 * against real files in a temporary folder. The fixture writes song files, reloads the library and
 * reads back what the view shows; key presses, clicks and direct calls then change the selection,
 * the stored songs or the list of alerts. Imports run either at once, returning their songs, or in
 * the background, where nothing arrives until the main thread handles events. Tests that change
 * the shared help panel or appearance set it back before they end.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingFileActions.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenBacking/Library/SongImport.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/QtTestSupport.h>
#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include "BackingLibrary/CarnetItem.h"
#include "Scores/ScoreLibrary.h"
#include "ScriptedBackingDialogs.h"
#include "Shell/Help/QuickHelp.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>

namespace qv {
namespace {

// Builds a song dated secondsAgo before now, so a smaller number means a newer song. The notebook
// first sorts the newest on top: songs made with 30, 20 and 10 appear as 10, 20, 30. The id is
// random, so two calls with the same title give two different songs.
BackingSong song(const std::string& title, double tempo, std::int64_t secondsAgo,
                 const std::string& style = "blues")
{
    BackingSong made;
    made.id = Uuid::random();
    made.title = title;
    // parseChartText returns a variant, and std::get throws when it holds something other than a
    // chart, so a chart that fails to parse ends the test here instead of giving a song without
    // bars.
    made.chart = std::get<ChordChart>(parseChartText("| C7 | F7 | C7 | G7 |", {}, Meter::fourFour));
    made.style = style;
    made.tempo = tempo;
    made.created = std::chrono::system_clock::now() - std::chrono::seconds(secondsAgo);
    made.modified = made.created;
    return made;
}

std::string linkSong(const std::string& title, const std::string& meter)
{
    return title + "=Composer==Medium%20Swing=C==1r34LbKcu7[T" + meter
           + "C%20%20%20|G%20%20%20Z=Jazz-Medium%20Swing=120=1";
}

// Members are built in the order written, and the view is given the library and the defaults, so
// it stands last and is destroyed first. Library and view are connected: a reload or a save in the
// library shows in the view with no further call.
class BackingCarnetTest : public test::TemporaryFolderTest {
protected:
    Strings titles(const std::vector<carnet::Entry>& entries) const
    {
        Strings result;
        for (const auto& entry : entries)
            result.push_back(entry.title.toStdString());
        return result;
    }
    Strings shown() const { return titles(view.visible()); }
    Strings songTitles() const
    {
        Strings result;
        for (const auto& stored : library.songs())
            result.push_back(stored.title);
        return result;
    }
    void pressInList(int key) { QTest::keyClick(&view, static_cast<Qt::Key>(key)); }
    // Looks among the visible entries alone, so a title hidden by the search or belonging to
    // another collection is not found. The result refers into the view's own list; a caller that
    // will change the search, the collection or the songs needs a copy of the entry or of its id.
    const carnet::Entry& shownEntry(const std::string& title) const
    {
        const auto found =
            std::ranges::find(view.visible(), QString::fromStdString(title), &carnet::Entry::title);
        EXPECT_NE(found, view.visible().end()) << title;
        return *found;
    }
    // The titles of a menu's actions, separators as "-".
    static Strings menuItems(QMenu* menu)
    {
        Strings items;
        for (const QAction* action : menu->actions())
            items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return items;
    }
    // Song files as another run of the program left them, each with its own date.
    void addSongs(std::initializer_list<BackingSong> songs)
    {
        for (const auto& added : songs)
            folder.write("Grilles/" + added.id.toString() + ".json", songFileText(added));
        // Writing files tells the library nothing. The reload reads the folder again, with the
        // files of earlier calls still in it, and the view follows.
        library.reload();
    }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        return folder.write(name, bytes).string();
    }
    // Runs the main thread's events until the background import has been delivered.
    static void waitForImport(const BackingFileActions& actions)
    {
        // An ASSERT returns from this helper alone, so after a timeout of 60 seconds the test is
        // marked failed but its next lines still run. qWaitFor handles events while it waits,
        // which is what lets the finished import reach the main thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !actions.isImporting(); }, 60'000));
    }

    BackingSongLibrary library{folder / "Grilles"};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    // The view takes ownership through the unique_ptr below. This plain pointer remains so that a
    // test can set answers and read what was asked, and it is valid as long as the view is.
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    BackingCarnetView view{library, defaults, std::unique_ptr<BackingFileDialogs>(dialogs)};
};

TEST(CarnetItemTest, TheTempoNoteValueStandsAsTallAsItsDigits)
{
    // The two renders differ in nothing but the tempo, 120 against 350, and tempoMarkTops takes
    // both to find where the note and the digits begin. It may find no mark, hence the check
    // before the two heights are compared, with one pixel of play.
    for (const carnet::Layout layout : {carnet::Layout::grid, carnet::Layout::list}) {
        SCOPED_TRACE(carnet::Layout::grid == layout ? "tile" : "row");
        const auto render = [layout](double tempo) {
            carnet::Entry entry;
            entry.id = "score.tempo";
            entry.title = QStringLiteral("Tempo");
            entry.tempo = tempo;
            CarnetItem item(entry, carnet::Collection::scores, layout, false);
            // The hint is kept where it is larger and raised where it is smaller: a hint of 300 by
            // 40 would be drawn at 900 by 40.
            return test::renderWidget(item, item.sizeHint().expandedTo(QSize(900, 34)));
        };
        const auto tops = test::tempoMarkTops(render(120), render(350));
        ASSERT_TRUE(tops);
        EXPECT_NEAR(tops->note, tops->digits, 1);
    }
}

TEST_F(BackingCarnetTest, SearchIgnoresAccentsAndSortsFollowTheStoredSetting)
{
    addSongs({song("Song 10", 120, 30), song("Éclair", 96.5, 20, "jazz"), song("Song 9", 120, 10)});
    EXPECT_EQ(shown(), (Strings{"Song 9", "Éclair", "Song 10"}));

    // The query is matched with case and accents folded but is not trimmed: two spaces find
    // nothing because no title holds two in a row. The last query shows the three songs again,
    // which the sorts below need.
    const std::pair<const char*, Strings> searches[] = {{"eclair", {"Éclair"}},
                                                        {"SONG", {"Song 9", "Song 10"}},
                                                        {"  ", {}},
                                                        {"", {"Song 9", "Éclair", "Song 10"}}};
    for (const auto& [query, expected] : searches) {
        view.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(shown(), expected) << query;
    }
    // Title order treats É as E and compares digits as numbers, so 9 comes before 10. By tempo
    // 96.5 leads, and the two songs at 120 stand with Song 9 before Song 10; by style the two
    // blues songs come before the jazz one.
    view.setSort(carnet::Sort::title);
    EXPECT_EQ(shown(), (Strings{"Éclair", "Song 9", "Song 10"}));
    view.setSort(carnet::Sort::tempo);
    EXPECT_EQ(shown(), (Strings{"Éclair", "Song 9", "Song 10"}));
    view.setSort(carnet::Sort::style);
    EXPECT_EQ(shown(), (Strings{"Song 9", "Song 10", "Éclair"}));
    // The sort last set is kept in the defaults under its raw name.
    EXPECT_EQ(defaults.text("Quorvalen.backing.carnet.sort"), "style");
}

TEST_F(BackingCarnetTest, StoredSettingsReadOnlyExactValues)
{
    const std::pair<const char*, carnet::Sort> sorts[] = {
        {"title", carnet::Sort::title}, {"Title", carnet::Sort::modified}, {"", carnet::Sort::modified}};
    // sortFromRaw gives an empty optional for a text it does not know, so the fallback to modified
    // is the one written here. Letter case counts: title is a sort, Title is not.
    for (const auto& [raw, sort] : sorts)
        EXPECT_EQ(carnet::sortFromRaw(raw).value_or(carnet::Sort::modified), sort) << raw;
    EXPECT_FALSE(carnet::collectionFromRaw("Mine"));
    EXPECT_EQ(carnet::collectionFromRaw("templates"), carnet::Collection::templates);
}

TEST_F(BackingCarnetTest, TemplatesByDefaultComeInStyleOrder)
{
    view.setCollection(carnet::Collection::templates);
    // The size is checked first, because a list without entries would pass the loop below without
    // a single comparison. Neighbours may share a style, so their places in the menu order may be
    // equal but must not fall.
    ASSERT_EQ(view.visible().size(), BackingTemplate::all().size());
    const auto styles = carnet::styleMenuOrder();
    for (std::size_t i = 1; i < view.visible().size(); ++i)
        EXPECT_LE(styles.at(view.visible()[i - 1].style), styles.at(view.visible()[i].style));
}

TEST_F(BackingCarnetTest, KeyboardStepsStayInsideTheListAndReturnOpensOne)
{
    // The visible order is A, B, C, newest first. With nothing chosen yet a step takes the first
    // entry, a step back from there stays on it, and five steps down over three entries stop at
    // the third, C.
    addSongs({song("C", 100, 30), song("B", 100, 20), song("A", 100, 10)});
    pressInList(Qt::Key_Right);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    pressInList(Qt::Key_Left);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    for (int i = 0; i < 5; ++i)
        pressInList(Qt::Key_Down);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[2].id});
    Strings opened;
    QObject::connect(&view, &BackingCarnetView::entryOpened,
                     [&](const carnet::Entry& entry) { opened.push_back(entry.title.toStdString()); });
    pressInList(Qt::Key_Return);
    EXPECT_EQ(opened, Strings{"C"});
    // The anchor is still C, so a shift-click on the first entry chooses all three, and Return has
    // no single entry to open.
    view.handleClick(view.visible()[0].id, Qt::ShiftModifier);
    pressInList(Qt::Key_Return);
    EXPECT_EQ(opened, Strings{"C"}) << "Return opens only a single chosen entry";

    // A search that hides the anchor starts the next step from the first visible entry.
    view.setQuery(QStringLiteral("B"));
    EXPECT_TRUE(view.moveSelection(1));
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    // With no visible entry there is nothing to step to, which moveSelection reports as false.
    view.setQuery(QStringLiteral("nothing"));
    EXPECT_FALSE(view.moveSelection(1));
}

// The page scrolls to the anchor's entry only when the anchor moves: rebuilt for a sort, it
// stays where the user scrolled it.
TEST_F(BackingCarnetTest, OnlyANewAnchorScrollsThePageToItsEntry)
{
    view.setCollection(carnet::Collection::templates);
    view.resize(1000, 500);
    view.show();
    // Tiles may arrive only while events are handled, hence the wait. The later checks need a page
    // taller than the window, or the scroll bar would have nowhere to go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.items().size() > 8; }, 10'000));
    auto* scroll = view.findChild<QScrollArea*>(QStringLiteral("BackingCarnetEntries"));
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    // True when the whole entry of the anchor lies in the viewport. Its top is taken in the
    // coordinates of the scrolled page, as the bar's value is: with the bar at 200 and a viewport
    // 500 high, an entry from 250 to 450 shows and one from 650 to 750 does not.
    const auto anchorShows = [&] {
        const auto anchored = std::ranges::find_if(
            view.items(), [&](const CarnetItem* item) { return view.anchor() == item->entry().id; });
        if (anchored == view.items().end())
            return false;
        const int top = (*anchored)->mapTo(scroll->widget(), QPoint()).y();
        return top >= bar->value()
               && top + (*anchored)->height() <= bar->value() + scroll->viewport()->height();
    };
    pressInList(Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_TRUE(anchorShows());
    // Scrolling to the end puts the first entry out of sight while the anchor stays on it. The
    // loop then sets the sort the view already has, followed by the title sort, and the bar must
    // remain at its end after both.
    bar->setValue(bar->maximum());
    for (const carnet::Sort sort : {view.sort(), carnet::Sort::title}) {
        view.setSort(sort);
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->maximum()) << rawValue(sort);
    }
    // The anchor's entry has to be out of sight before the next step, or the wait after it would
    // succeed without any scrolling.
    EXPECT_FALSE(anchorShows());
    pressInList(Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor(anchorShows, 2'000)) << "a step eases the page to its entry";
}

TEST_F(BackingCarnetTest, DeleteAsksAndRemovesOnlyTheChosenSongs)
{
    addSongs({song("Keep", 100, 30), song("Drop", 100, 10)});
    // The newest song, Drop, is first in the list, so one step chooses it. The scripted answer
    // starts as a refusal: the first Delete asks and removes nothing, and the second, with
    // deleteAnswer set, asks again and removes the song along with its place in the selection.
    pressInList(Qt::Key_Right);
    pressInList(Qt::Key_Delete);
    EXPECT_EQ(dialogs->deletionsAsked, Strings{"Drop"});
    EXPECT_EQ(songTitles(), (Strings{"Drop", "Keep"}));
    dialogs->deleteAnswer = true;
    pressInList(Qt::Key_Delete);
    EXPECT_EQ(songTitles(), Strings{"Keep"});
    EXPECT_TRUE(view.selection().empty());

    view.setCollection(carnet::Collection::templates);
    pressInList(Qt::Key_Right);
    pressInList(Qt::Key_Delete);
    // The answer is still yes here, so a template's Delete is stopped before the question: the
    // count stays at the two earlier ones.
    EXPECT_EQ(dialogs->deletionsAsked.size(), 2u);
}

TEST_F(BackingCarnetTest, ColumnsFollowTheGridWidth)
{
    // A list has one column even at 900. The grid goes from one column at 395 to two at 600 and
    // four at 1000, and still gives one at width 0, so a caller can divide by the result.
    const std::tuple<carnet::Layout, double, int> cases[] = {{carnet::Layout::list, 900, 1},
                                                             {carnet::Layout::grid, 600, 2},
                                                             {carnet::Layout::grid, 395, 1},
                                                             {carnet::Layout::grid, 0, 1},
                                                             {carnet::Layout::grid, 1000, 4}};
    for (const auto& [layout, width, expected] : cases)
        EXPECT_EQ(carnet::columns(layout, width), expected) << width;
}

// The tiles stand in the middle of the page: as much room left of the first column as right
// of the last, at every width, and a short last row keeps its tiles under the columns.
TEST_F(BackingCarnetTest, TheTilesStandInTheMiddleOfThePage)
{
    view.setCollection(carnet::Collection::templates);
    view.setLayout(carnet::Layout::grid);
    view.show();
    // The tiles of the first row, once the page has laid itself out for its width.
    const auto firstRow = [this] {
        // Counts the tiles at the same height as the first one; without tiles the count is 0.
        const auto& items = view.items();
        return items.empty() ? 0 : std::ranges::count_if(items, [&](const CarnetItem* item) {
            return item->y() == items.front()->y();
        });
    };
    for (const int width : {700, 1000, 1232}) {
        view.resize(width, 700);
        // The tiles follow a resize while events are handled, so the wait ends once the first row
        // holds as many tiles as columns gives for the page's present width. Measuring earlier
        // could read the tiles at their old places.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto& items = view.items();
                return !items.empty()
                       && firstRow()
                              == carnet::columns(carnet::Layout::grid,
                                                 items.front()->parentWidget()->width());
            },
            10'000))
            << width;
        const QWidget* page = view.items().front()->parentWidget();
        // left starts at the page's width and right at 0, so the tiles themselves set both.
        int left = page->width();
        int right = 0;
        for (const CarnetItem* item : view.items()) {
            left = std::min(left, item->geometry().left());
            // QRect::right is the last pixel inside, one less than left plus width: a tile at 10
            // of width 100 has right 109 and its edge at 110. Without the added one the right
            // margin would come out a pixel too wide.
            right = std::max(right, item->geometry().right() + 1);
        }
        EXPECT_GT(firstRow(), 1) << width;
        // One pixel of difference is allowed, since an odd remainder cannot be halved: 15 left
        // over gives margins of 7 and 8.
        EXPECT_NEAR(left, page->width() - right, 1) << width;
        const CarnetItem* last = view.items().back();
        // Looks for another tile with the same x as the last. The last one itself is excluded, or
        // it would match itself and the check could not fail.
        EXPECT_TRUE(std::ranges::any_of(view.items(), [&](const CarnetItem* item) {
            return item->x() == last->x() && item != last;
        })) << "the last tile stands under a column of the first row";
    }
}

// However few songs there are, their tiles stand under the columns a full page of templates
// shows, with or without a scroll bar.
TEST_F(BackingCarnetTest, MySongsStandWhereTheTemplatesStand)
{
    view.setLayout(carnet::Layout::grid);
    view.resize(1232, 700);
    view.show();
    view.setCollection(carnet::Collection::templates);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.items().size() > 8; }, 10'000));
    QApplication::processEvents();
    // Positions are taken in the view's coordinates rather than the page's, so a page that is
    // moved within the view, for instance by a scroll bar, would show up as a difference.
    const int templatesLeft = view.items().front()->mapTo(&view, QPoint()).x();
    const int secondColumn = view.items().at(1)->mapTo(&view, QPoint()).x();
    // The file of the first turn stays in the folder, so the second turn adds two to reach three:
    // Song 1, Song 3 and Other. The second column is compared in that turn alone, the first having
    // just one tile.
    for (const int count : {1, 3}) {
        addSongs({song("Song " + std::to_string(count), 100, count)});
        if (count == 3)
            addSongs({song("Other", 100, 50)});
        view.setCollection(carnet::Collection::mine);
        QApplication::processEvents();
        ASSERT_FALSE(view.items().empty());
        EXPECT_EQ(view.items().front()->mapTo(&view, QPoint()).x(), templatesLeft) << count << " songs";
        if (view.items().size() > 1) {
            EXPECT_EQ(view.items().at(1)->mapTo(&view, QPoint()).x(), secondColumn) << count << " songs";
        }
        // Back to the templates, so that the next turn again switches from a full page to a short
        // one.
        view.setCollection(carnet::Collection::templates);
    }
}

TEST_F(BackingCarnetTest, ATemplateCopiedToMySongsIsChosenThere)
{
    addSongs({song("Slow blues", 100, 10)});
    view.setCollection(carnet::Collection::templates);
    view.setQuery(QStringLiteral("Rock key change"));
    ASSERT_EQ(view.visible().size(), 1u);
    // Taken by value, because copyToMine changes the collection and with it the visible entries,
    // while the same template is copied a second time below.
    const carnet::Entry chosen = view.visible().front();
    const auto first = view.copyToMine(chosen);
    ASSERT_TRUE(first);
    // The copy's title adds the key to the template's title, which is why the search for the
    // shorter text still finds it. No session is set, and the other fields come out as piano, the
    // bass of the style at version 0, no transposition and no sound of its own.
    EXPECT_EQ(first->title, "Rock key change · G major");
    EXPECT_EQ(first->style, "rock");
    EXPECT_EQ(first->keys, "piano");
    EXPECT_EQ(first->bass, "style");
    EXPECT_EQ(first->bassVersion, 0);
    EXPECT_EQ(first->transposition, 0);
    EXPECT_FALSE(first->sound);
    EXPECT_EQ(first->chart.form, (std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"}));
    EXPECT_EQ(view.collection(), carnet::Collection::mine);
    EXPECT_EQ(view.selection(), std::set<std::string>{first->id.toString()});
    // The search the template was found by stays, and still shows the copy.
    ASSERT_EQ(view.visible().size(), 1u);
    EXPECT_EQ(view.visible().front().id, first->id.toString());
    // Copying again makes a second song under a new id and the same title; nothing is merged or
    // renumbered.
    const auto second = view.copyToMine(chosen);
    ASSERT_TRUE(second);
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(std::ranges::count(songTitles(), std::string("Rock key change · G major")), 2);
}

TEST_F(BackingCarnetTest, ClicksSelectAloneTogglesOrRangesFromTheAnchor)
{
    addSongs({song("A", 100, 40), song("B", 100, 30), song("C", 100, 20), song("D", 100, 10)});
    // Returns a copy of the id. The title has to be visible at that moment, so further down D is
    // clicked before the search for A hides it.
    const auto id = [&](const char* title) { return shownEntry(title).id; };
    // One click with the selection and the anchor it must leave. The steps run on from one
    // another: each begins with what the step before it left, so reordering them changes the
    // expected sets.
    struct Step {
        const char* title;
        Qt::KeyboardModifiers modifiers;
        std::set<std::string> selection;
        const char* anchor;
    };
    // Newest first: D, C, B, A.
    const std::vector<Step> steps{
        {"C", Qt::NoModifier, {id("C")}, "C"},
        {"A", Qt::ShiftModifier, {id("C"), id("B"), id("A")}, "C"},
        {"D", Qt::ShiftModifier, {id("D"), id("C")}, "C"},
        {"A", Qt::ControlModifier, {id("D"), id("C"), id("A")}, "A"},
        {"A", Qt::ControlModifier | Qt::ShiftModifier, {id("D"), id("C")}, "A"},
        {"B", Qt::NoModifier, {id("B")}, "B"},
        {"B", Qt::ControlModifier, {}, "B"},
    };
    // A shift-click replaces the selection with the range from the anchor and leaves the anchor at
    // C: going to A gives C, B, A, and then D gives D, C, with B and A dropped. A control-click
    // turns one entry on or off and moves the anchor to it, even when that entry is turned off.
    // With both keys held control wins: A is turned off and no range is made.
    for (const auto& step : steps) {
        view.handleClick(id(step.title), step.modifiers);
        EXPECT_EQ(view.selection(), step.selection) << step.title;
        EXPECT_EQ(view.anchor(), id(step.anchor)) << step.title;
    }
    // The track screen hears every change, and an empty list when the collection changes.
    std::vector<std::size_t> heard;
    QObject::connect(&view, &BackingCarnetView::selectedSongsChanged,
                     [&](const std::vector<BackingSong>& songs) { heard.push_back(songs.size()); });
    // The anchor is still B from the last step, though B is no longer chosen, so this range is B
    // and A, which gives the 2 in front of the 0.
    view.handleClick(id("A"), Qt::ShiftModifier);
    view.setCollection(carnet::Collection::templates);
    EXPECT_EQ(heard, (std::vector<std::size_t>{2, 0}));
    view.setCollection(carnet::Collection::mine);

    // A shift-click whose anchor the search hides acts as a plain click.
    view.handleClick(id("D"), Qt::NoModifier);
    view.setQuery(QStringLiteral("A"));
    view.handleClick(id("A"), Qt::ShiftModifier);
    EXPECT_EQ(view.selection(), std::set<std::string>{id("A")});
}

// A screen reader meets each tile and row as one button, chosen while its entry is, whose
// press opens the entry; hovering either tells the notebook's gestures.
TEST_F(BackingCarnetTest, TilesAndRowsAreButtonsThatOpenAndTellTheGestures)
{
    view.setCollection(carnet::Collection::templates);
    view.resize(900, 700);
    view.show();
    std::vector<std::string> opened;
    QObject::connect(&view, &BackingCarnetView::entryOpened,
                     [&](const carnet::Entry& entry) { opened.push_back(entry.id); });
    // The help panel is shared by the whole program, so it is switched on for the hover check and
    // off again at the end; otherwise later tests would start with it on.
    QuickHelp::shared().setPanelShown(true);
    for (const auto layout : {carnet::Layout::grid, carnet::Layout::list}) {
        view.setLayout(layout);
        ASSERT_FALSE(view.items().empty());
        // Taken anew for each layout, since the items shown before the change may be gone. A
        // change of selection, on the other hand, has to reach the same item: the interface
        // queried once is read again after the click for its new state.
        CarnetItem* item = view.items().front();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(item);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->role(), QAccessible::Button);
        EXPECT_EQ(shown->text(QAccessible::Name), item->entry().title);
        EXPECT_TRUE(shown->text(QAccessible::Description).contains(QStringLiteral("beats per minute")))
            << shown->text(QAccessible::Description).toStdString();
        // Clearing first matters in the second turn, when the entry clicked in the first may still
        // be chosen.
        view.clearSelection();
        EXPECT_FALSE(shown->state().selected);
        view.handleClick(item->entry().id, Qt::NoModifier);
        EXPECT_TRUE(shown->state().selected);
        shown->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), item->entry().id);

        // The hover is made of plain Enter and Leave events sent to the item, so the result does
        // not depend on where the mouse is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(item, &enter);
        EXPECT_EQ(QuickHelp::shared().shownTopic(), QStringLiteral("guide.backing.carnet.gestures"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(item, &leave);
    }
    QuickHelp::shared().setPanelShown(false);
}

TEST_F(BackingCarnetTest, MenusOfferWhatEachSourceAllows)
{
    addSongs({song("Mine", 100, 10)});
    // The menu has the view as its parent and is also held here. Qt takes a deleted child off its
    // parent's list, so the view does not delete it a second time.
    std::unique_ptr<QMenu> songMenu(view.contextMenu(view.visible().front(), &view));
    EXPECT_EQ(menuItems(songMenu.get()),
              (Strings{"Open", "Edit", "-", "Rename", "Duplicate", "Export", "-", "Delete"}));
    view.setCollection(carnet::Collection::templates);
    std::unique_ptr<QMenu> templateMenu(view.contextMenu(view.visible().front(), &view));
    EXPECT_EQ(menuItems(templateMenu.get()), (Strings{"Open", "Copy to My Songs", "Export"}));
}

TEST_F(BackingCarnetTest, RenameTrimsAndDuplicateMakesAChosenCopy)
{
    addSongs({song("Blues", 100, 10)});
    // A copy of the song as it is before the renames. The score link is set on this copy alone, so
    // that duplicate has one to leave out. Its title remains Blues while the stored one changes,
    // and the title Blues copy below shows that duplicate works from the song it is given.
    BackingSong stored = library.songs().front();
    stored.linkedScoreID = Uuid::random();
    // No answer, or one of blanks alone, leaves the title as it is and announces nothing. A real
    // one loses its outer blanks and line break but keeps the two spaces inside.
    const std::pair<std::optional<QString>, std::string> renames[] = {
        {std::nullopt, "Blues"},
        {QStringLiteral(" \n  "), "Blues"},
        {QStringLiteral("  Slow  blues \n"), "Slow  blues"}};
    Strings announced;
    QObject::connect(&view, &BackingCarnetView::songRenamed,
                     [&](const BackingSong& renamed) { announced.push_back(renamed.title); });
    for (const auto& [answer, title] : renames) {
        dialogs->titleAnswer = answer;
        view.beginRename(library.songs().front());
        EXPECT_EQ(library.songs().front().title, title);
    }
    EXPECT_EQ(dialogs->titlesAsked, (Strings{"Blues", "Blues", "Blues"}));
    EXPECT_EQ(announced, Strings{"Slow  blues"});

    const auto copy = view.duplicate(stored);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title, "Blues copy");
    EXPECT_NE(copy->id, stored.id);
    EXPECT_FALSE(copy->linkedScoreID);
    EXPECT_EQ(view.selection(), std::set<std::string>{copy->id.toString()});
    EXPECT_EQ(view.anchor(), copy->id.toString());
}

TEST_F(BackingCarnetTest, MenuExportAndDeleteReachTheSelectionOnlyFromInsideIt)
{
    addSongs({song("One", 100, 30), song("Two", 100, 20), song("Three", 100, 10)});
    // Copies, because the searches and the deletion below change the list they come from.
    const carnet::Entry one = shownEntry("One");
    const carnet::Entry two = shownEntry("Two");
    const carnet::Entry three = shownEntry("Three");
    const auto titlesOf = [](const std::vector<BackingSong>& songs) {
        Strings titles;
        for (const auto& each : songs)
            titles.push_back(each.title);
        return titles;
    };
    // The visible order is Three, Two, One. An entry inside the selection brings the whole
    // selection, in visible order and not in the order of the set of ids. An entry outside it
    // brings itself alone, so One is exported or deleted without touching the chosen two.
    const std::set<std::string> twoAndThree{two.id, three.id};
    EXPECT_EQ(titlesOf(carnet::songsToExport(view.visible(), twoAndThree, one, "piano", {})), Strings{"One"});
    EXPECT_EQ(titlesOf(carnet::songsToExport(view.visible(), twoAndThree, two, "piano", {})),
              (Strings{"Three", "Two"}));
    EXPECT_EQ(titlesOf(carnet::songsToExport(view.visible(), {two.id}, two, "piano", {})), Strings{"Two"});
    EXPECT_EQ(titlesOf(carnet::songsToDelete(view.visible(), twoAndThree, three)), (Strings{"Three", "Two"}));
    EXPECT_EQ(titlesOf(carnet::songsToDelete(view.visible(), twoAndThree, one)), Strings{"One"});

    // Chosen entries that the search hides take no part.
    view.handleClick(two.id, Qt::NoModifier);
    view.handleClick(three.id, Qt::ControlModifier);
    view.setQuery(QStringLiteral("T"));
    view.setQuery(QStringLiteral("Two"));
    dialogs->deleteAnswer = true;
    // Two and Three are both chosen, but the search shows Two alone: one title is asked about and
    // removed, and Three stays stored and chosen.
    view.requestDelete(shownEntry("Two"));
    EXPECT_EQ(dialogs->deletionsAsked, Strings{"Two"});
    EXPECT_EQ(songTitles(), (Strings{"Three", "One"}));
    EXPECT_EQ(view.selection(), std::set<std::string>{three.id});
}

TEST_F(BackingCarnetTest, ScoresWithChordsAreListedUnderTheSessionsStyle)
{
    ScoreLibrary scores(folder / "Partitions");
    const auto scoreWith = [](std::string title, bool chords) {
        ScoreContent content;
        content.title = std::move(title);
        // Shown as 99 further down: the summary cuts the fraction, where rounding would give 100.
        content.tempo = Tempo(99.9, TimeSignature::fourFour());
        if (chords)
            content.grid.setChord("Am7", 2, 1);
        return Score(Uuid::random(), std::move(content));
    };
    // One score has a chord and no title, the other a title and no chord. The first is listed with
    // a dash in place of its title; the second is left out.
    ASSERT_TRUE(scores.save(scoreWith("", true)));
    ASSERT_TRUE(scores.save(scoreWith("No chords", false)));
    view.setScoreLibrary(&scores);
    view.setCollection(carnet::Collection::scores);
    ASSERT_EQ(shown(), Strings{"—"});
    // The score content names no style and the view has no session here, and the entry comes out
    // as blues.
    const carnet::Entry& entry = view.visible().front();
    EXPECT_EQ(entry.style, "blues");
    EXPECT_EQ(carnet::summary(entry, carnet::Collection::scores, false),
              QStringLiteral("\u2669 99 · 4/4 · 2 bars"));
    EXPECT_TRUE(view.selectedSongs().empty());
    std::unique_ptr<QMenu> menu(view.contextMenu(entry, &view));
    EXPECT_EQ(menuItems(menu.get()), Strings{"Open"});
}

TEST_F(BackingCarnetTest, CountsEmptyTextsAndFailureRows)
{
    EXPECT_EQ(view.countText(), QStringLiteral("0 songs"));
    addSongs({song("Only", 100, 10)});
    EXPECT_EQ(view.countText(), QStringLiteral("1 song"));
    // A blank is a real search, and the title Only holds none. With a query the count is told out
    // of the whole, so the single song becomes 0 of 1.
    view.setQuery(QStringLiteral(" "));
    EXPECT_EQ(view.countText(), QStringLiteral("0 of 1"));
    // The label is looked up once and read to the end of the test, so the view has to keep it and
    // change its text and visibility instead of making a new one.
    const auto* empty = view.findChild<QLabel*>(QStringLiteral("BackingCarnetEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->text(), QStringLiteral("No backing songs yet."));

    // Unreadable files are listed under my songs even when the search hides every song.
    view.setQuery(QStringLiteral("zzz"));
    folder.write("Grilles/broken.json", "{");
    library.reload();
    // The damaged file counts as something to show: with no song left in the list, the empty text
    // gives way to the failure row.
    EXPECT_TRUE(view.items().empty());
    EXPECT_TRUE(empty->isHidden());
    EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("BackingCarnetFailure")).size(), 1);
    const auto* failureName = view.findChild<QLabel*>(QStringLiteral("BackingCarnetFailureName"));
    ASSERT_TRUE(failureName);
    EXPECT_EQ(failureName->text(), QStringLiteral("broken.json")) << "the warning sign is drawn, not typed";
    view.setCollection(carnet::Collection::templates);
    EXPECT_FALSE(empty->isHidden());
    // No events run between the change of collection and this check, so the rows have to leave the
    // view at once; a row still in the view and waiting for deleteLater would be found.
    EXPECT_TRUE(view.findChildren<QWidget*>(QStringLiteral("BackingCarnetFailure")).empty());
    view.setCollection(carnet::Collection::scores);
    EXPECT_EQ(empty->text(), QStringLiteral("No score with chord symbols yet."));
}

TEST_F(BackingCarnetTest, SongsReadWithLevelsBeyondTheMixerAreToldOnceByName)
{
    BackingSong loud = song("Loud", 100, 10);
    SectionDrums drums;
    // 400 is beyond the range of a level and is read as 12, as checked further down. The file's
    // text is kept as written here, to show that reading does not put the corrected value back
    // into the file.
    drums.levels = std::map<std::string, double>{{"drums", 400}};
    loud.chart.bars[0].drums = drums;
    const std::string loudText = songFileText(loud);
    addSongs({loud, song("Quiet", 100, 20)});
    const auto* notice = view.findChild<QWidget*>(QStringLiteral("BackingCarnetAdjusted"));
    ASSERT_TRUE(notice);
    const auto* text = notice->findChild<QLabel*>();
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(text->text().toStdString(),
              "“Loud” was read from your songs, but these values could not be used as written and were "
              "replaced: drums.vol\nEach file keeps what it holds until its song is saved again.");
    EXPECT_EQ(folder.read("Grilles/" + loud.id.toString() + ".json"), loudText);

    // Read once, it is not told again when the notebook shows its songs anew.
    auto* understood = notice->findChild<QAbstractButton*>(QStringLiteral("BackingCarnetAdjustedOK"));
    ASSERT_TRUE(understood);
    QTest::mouseClick(understood, Qt::LeftButton);
    EXPECT_TRUE(notice->isHidden());
    view.setCollection(carnet::Collection::templates);
    view.setCollection(carnet::Collection::mine);
    // Saving another song changes the library but does not read Loud anew, so the notice remains
    // closed.
    library.save(song("Another", 90, 0));
    EXPECT_TRUE(notice->isHidden());

    // A song saved with the values it plays leaves the notice.
    library.reload();
    EXPECT_FALSE(notice->isHidden());
    const BackingSong stored = *std::ranges::find(library.songs(), std::string("Loud"), &BackingSong::title);
    EXPECT_EQ(stored.chart.bars[0].drums->levels, (std::map<std::string, double>{{"drums", 12}}));
    library.save(stored);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(BackingCarnetTest, TheImportChoiceOffersAPastedLinkFirst)
{
    // The clipboard decides what is offered: the first choice is told there is a link, the second
    // that there is none. The cancelled choice starts no import and leaves the song and the
    // selection as they were.
    dialogs->clipboard = QString::fromStdString("irealb://" + linkSong("Pasted", "44"));
    dialogs->importAnswer = BackingFileDialogs::ImportChoice::link;
    view.presentImportChoice();
    waitForImport(view.fileActions());
    dialogs->clipboard = QStringLiteral("text");
    dialogs->importAnswer = BackingFileDialogs::ImportChoice::cancel;
    view.presentImportChoice();
    EXPECT_EQ(dialogs->importOffers, (std::vector<bool>{true, false}));
    EXPECT_EQ(songTitles(), Strings{"Pasted"});
    EXPECT_EQ(view.selection(), std::set<std::string>{library.songs().front().id.toString()});
}

// A text that names no style or tempo takes the playing song's, and its keys instrument,
// which no text names.
TEST_F(BackingCarnetTest, ATextTakesThePlayingSongsStyleTempoAndKeys)
{
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
    session.setStyle(*BackingStyle::named("jazz"));
    session.setTempo(96);
    session.setKeys(BackingResources::Keys::organ);
    view.setSession(&session);
    // The text holds nothing but four bars. The title comes from the file name, Walk.txt, and the
    // rest from the session, whose jazz and organ differ from the blues and piano seen in tests
    // without one.
    const auto songs = view.fileActions()
                           .importFiles({QString::fromStdString(write("Walk.txt", "| C | F | G7 | C |\n"))})
                           .songs;
    ASSERT_EQ(songs.size(), 1u);
    EXPECT_EQ(songs[0].title, "Walk");
    EXPECT_EQ(songs[0].style, "jazz");
    EXPECT_EQ(songs[0].tempo, 96);
    EXPECT_EQ(songs[0].keys, "organ");
}

TEST_F(BackingCarnetTest, ImportTellsEveryFailureAndKeepsTheGoodFiles)
{
    // Version 2 is newer than what the import reads. encode writes it all the same, so the refusal
    // comes from the reading side.
    BackingSong future = song("Future", 120, 0);
    future.formatVersion = 2;
    const auto futureBytes = BackingTrackDocument::encode(future, std::nullopt);
    const auto good = BackingTrackDocument::encode(song("From a friend", 100, 0), std::nullopt);
    // Each path takes a different way through the import: too new, missing, no chart, a text
    // chart, a good document, and a page with one song in 5/8 and one in 4/4. A failure ends its
    // own file or song, and the others go on.
    const QStringList paths{
        QString::fromStdString(
            write("future.quorvalen", std::string(futureBytes.begin(), futureBytes.end()))),
        QString::fromStdString((folder / "missing.txt").string()),
        QString::fromStdString(write("notes.txt", "no chart here")),
        QString::fromStdString(write("Walk.txt", "Key: Bb\n| Bb | Eb | F7 | Bb |\n")),
        QString::fromStdString(write("friend.quorvalen", std::string(good.begin(), good.end()))),
        QString::fromStdString(write("links.html", "<a href=\"irealb://" + linkSong("Odd", "58")
                                                       + "===" + linkSong("Even", "44") + "===Set\">x</a>")),
    };
    const auto imported = view.fileActions().importFiles(paths).songs;
    EXPECT_EQ(dialogs->alerts, (Strings{"This backing track was made by a newer version of Quorvalen. Update "
                                        "Quorvalen to open it.",
                                        "This file cannot be read as a backing song.",
                                        "No chord chart was found in this text.",
                                        "1 song uses a meter the band cannot play yet:\nOdd (5/8)"}));
    Strings importedTitles;
    for (const auto& arrived : imported)
        importedTitles.push_back(arrived.title);
    // Not the order of the paths: the document comes first, then the linked song, then the text
    // chart, though Walk.txt was given before the other two.
    EXPECT_EQ(importedTitles, (Strings{"From a friend", "Even", "Walk"}));
    EXPECT_EQ(library.songs().size(), 3u);

    // A document that is no backing track goes to the other documents' route; the scores
    // that route stored come back with the import.
    QStringList routed;
    ScoreContent lead;
    lead.title = "Lead sheet";
    // Both locals are captured by reference. The route is called within importFiles, so routed can
    // be read as soon as that returns.
    view.fileActions().setOtherDocuments([&routed, &lead](const QStringList& given) {
        routed = given;
        return std::vector<Score>{Score(Uuid::random(), lead)};
    });
    // The file ending is the same as a backing track's, so it is the content that sends this one
    // on.
    const QString scorePath = QString::fromStdString(write("lead.quorvalen", "{\"notes\": []}"));
    const auto withScore = view.fileActions().importFiles({scorePath});
    EXPECT_EQ(routed, QStringList{scorePath});
    EXPECT_TRUE(withScore.songs.empty());
    ASSERT_EQ(withScore.scores.size(), 1u);
    EXPECT_EQ(withScore.scores.front().title, "Lead sheet");
    EXPECT_EQ(dialogs->alerts.size(), 4u) << "nothing more to tell";
}

TEST_F(BackingCarnetTest, ImportTellsReplacedValuesAndRefusesPagesOfTooManySongs)
{
    // 1e308 is a number but far too fast and becomes 300; 0/0 is no meter and is replaced as well.
    // The song still comes in, with one alert that names both values.
    const QString hostile =
        QString::fromStdString(write("Hostile.txt", "Tempo: 1e308\nMeter: 0/0\n| C | F |\n"));
    const auto imported = view.fileActions().importFiles({hostile}).songs;
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported.front().tempo, 300);
    EXPECT_EQ(dialogs->alerts,
              Strings{"“Hostile” was imported, but these values could not be used as written and "
                      "were replaced: Tempo, Meter"});

    // A section level beyond the mixer's reach is brought within it and told likewise.
    dialogs->alerts.clear();
    const QString loud =
        QString::fromStdString(write("Loud.txt", "[A:drums.vol=400] F7 | Bb7 | F7 | C7 |\n"));
    const auto loudSongs = view.fileActions().importFiles({loud}).songs;
    ASSERT_EQ(loudSongs.size(), 1u);
    EXPECT_EQ(loudSongs.front().chart.bars[0].drums->levels, (std::map<std::string, double>{{"drums", 12}}));
    EXPECT_EQ(dialogs->alerts,
              Strings{"“Loud” was imported, but these values could not be used as written and "
                      "were replaced: drums.vol"});
    // Taken out again, so the total of three at the end is Hostile, Fast and Plain.
    library.remove(loudSongs);

    // A linked song of more bars than a chart holds is named, and the others come in.
    dialogs->alerts.clear();
    // The loop writes 5000 bars, over the 4000 the alert gives as the most. The text is built here
    // because linkSong has a fixed chart.
    std::string endless = "Endless=Composer==Medium%20Swing=C==1r34LbKcu7[T44";
    for (int bar = 0; bar < 5000; ++bar)
        endless += "C|";
    endless += "GZ=Jazz-Medium%20Swing=120=1";
    dialogs->clipboard = QString::fromStdString("irealb://" + endless);
    EXPECT_TRUE(view.fileActions().importPastedLink().empty());
    EXPECT_EQ(dialogs->alerts, Strings{"“Endless” has more than 4000 bars, so it was not imported."})
        << "said instead of no song being read";

    // Linked songs are told the same way, one line for each song that needed it.
    dialogs->alerts.clear();
    std::string fast = linkSong("Fast", "44");
    // Swaps the six characters of "=120=1" for a tempo of 1000, which is beyond what is accepted.
    // Fast is then adjusted and told, while Plain comes in without a word.
    fast.replace(fast.find("=120=1"), 6, "=1000=1");
    dialogs->clipboard =
        QString::fromStdString("irealb://" + fast + "===" + linkSong("Plain", "44") + "===Set");
    EXPECT_EQ(view.fileActions().importPastedLink().size(), 2u);
    EXPECT_EQ(dialogs->alerts,
              Strings{"“Fast” was imported, but these values could not be used as written and "
                      "were replaced: Tempo"});

    dialogs->alerts.clear();
    std::string page;
    // The loop runs up to and including the maximum, so the page holds one link too many: 2001
    // against the 2000 in the alert. The page is then refused as a whole; the first 2000 are not
    // taken.
    for (std::size_t song = 0; song <= songimport::maximumLinkedSongs; ++song)
        page += "irealb://" + linkSong("S", "44") + "\n";
    dialogs->clipboard = QString::fromStdString(page);
    EXPECT_TRUE(view.fileActions().importPastedLink().empty());
    EXPECT_EQ(dialogs->alerts,
              Strings{"This text links more than 2000 songs, so nothing was imported. Import it in "
                      "smaller pages."});
    EXPECT_EQ(library.songs().size(), 3u);
}

TEST_F(BackingCarnetTest, LongPagesAreToldInAlertsOfAFewShortLines)
{
    // 30 songs in a meter the band cannot play, the first with a title of 500 letters, and
    // 13 songs whose tempo had to be replaced.
    std::string page = "irealb://" + linkSong(std::string(500, 'L'), "58");
    for (int n = 1; n < 30; ++n)
        page += "===" + linkSong("Odd" + std::to_string(n), "58");
    for (int n = 0; n < 13; ++n) {
        std::string fast = linkSong("Fast" + std::to_string(n), "44");
        fast.replace(fast.find("=120=1"), 6, "=1000=1");
        page += "===" + fast;
    }
    dialogs->clipboard = QString::fromStdString(page + "===Set");
    // The fast songs are in 4/4, so they come in once their tempo is replaced; the thirty in 5/8
    // do not.
    EXPECT_EQ(view.fileActions().importPastedLink().size(), 13u);
    ASSERT_EQ(dialogs->alerts.size(), 2u);

    const QStringList adjusted = QString::fromStdString(dialogs->alerts[0]).split(QLatin1Char('\n'));
    // Twelve songs are named and the rest counted, so thirteen songs take twelve lines and a
    // closing count of 1.
    ASSERT_EQ(adjusted.size(), 13);
    EXPECT_EQ(adjusted.front().toStdString(),
              "“Fast0” was imported, but these values could not be used as written "
              "and were replaced: Tempo");
    EXPECT_EQ(adjusted.back().toStdString(), "and 1 more");

    const QStringList refused = QString::fromStdString(dialogs->alerts[1]).split(QLatin1Char('\n'));
    // A heading, twelve titles and the closing count make 14 lines, with 30 less 12 leaving 18 to
    // count.
    ASSERT_EQ(refused.size(), 14);
    EXPECT_EQ(refused[0].toStdString(), "30 songs use a meter the band cannot play yet:");
    // A line is cut to 160 characters with the ellipsis as the last, so 159 letters remain and the
    // meter that would follow the title is lost.
    EXPECT_EQ(refused[1], QString(159, QLatin1Char('L')) + QChar(0x2026));
    EXPECT_EQ(refused[12].toStdString(), "Odd11 (5/8)");
    EXPECT_EQ(refused[13].toStdString(), "and 18 more");
}

TEST_F(BackingCarnetTest, BackgroundImportsAreStoredAndToldOnTheMainThread)
{
    const QStringList paths{
        QString::fromStdString(write("Walk.txt", "Key: Bb\n| Bb | Eb | F7 | Bb |\n")),
        QString::fromStdString((folder / "missing.txt").string()),
        QString::fromStdString(write("links.html", "irealb://" + linkSong("Odd", "58")
                                                       + "===" + linkSong("Even", "44") + "===Set")),
        QString::fromStdString(write("Hostile.txt", "Tempo: NaN\n| C | F |\n")),
    };
    BackingFileActions& actions = view.fileActions();
    // A list for each call of the callback, so that a second call would show as a second list.
    std::vector<Strings> finished;
    ASSERT_TRUE(actions.startImport(paths, [&](const BackingFileActions::Imported& imported) {
        Strings arrived;
        for (const auto& each : imported.songs)
            arrived.push_back(each.title);
        finished.push_back(arrived);
    }));
    // Nothing is stored or told until the main thread takes the result over.
    EXPECT_TRUE(actions.isImporting());
    // No events have run since the start, so these checks hold however fast the background work
    // goes.
    EXPECT_TRUE(library.songs().empty());
    EXPECT_TRUE(dialogs->alerts.empty());
    // The progress opens with the number of files as a negative, -4 for four, and then hears 1 to
    // 4 as they are done, the missing file included. The refused second start adds nothing to this
    // list.
    EXPECT_EQ(dialogs->progress, std::vector<int>{-4});
    EXPECT_FALSE(actions.startImport(paths, {})) << "one import at a time";

    waitForImport(actions);
    // As in an import at once, the linked song comes before the text charts.
    EXPECT_EQ(finished, (std::vector<Strings>{{"Even", "Walk", "Hostile"}}));
    EXPECT_EQ(library.songs().size(), 3u);
    EXPECT_EQ(
        dialogs->alerts,
        (Strings{"This file cannot be read as a backing song.",
                 "1 song uses a meter the band cannot play yet:\nOdd (5/8)",
                 "“Hostile” was imported, but these values could not be used as written and were replaced: "
                 "Tempo"}));
    EXPECT_EQ(dialogs->progress, (std::vector<int>{-4, 1, 2, 3, 4}));
    EXPECT_FALSE(dialogs->progressShown);

    // A pasted text goes the same way, and one without a link says so.
    dialogs->alerts.clear();
    dialogs->clipboard = QStringLiteral("no link");
    // The start succeeds because there is a text to look at; that it holds no link is told once
    // the import is over. The callback may be left empty.
    ASSERT_TRUE(actions.startPastedLink({}));
    waitForImport(actions);
    EXPECT_EQ(dialogs->alerts, Strings{"The clipboard holds no iReal Pro link."});
    EXPECT_FALSE(actions.startImport({}, {})) << "nothing to import";
}

TEST_F(BackingCarnetTest, ACancelledImportStoresNothing)
{
    const QStringList paths{QString::fromStdString(write("One.txt", "| C | F |\n")),
                            QString::fromStdString(write("Two.txt", "| G | D |\n"))};
    bool finished = false;
    ASSERT_TRUE(view.fileActions().startImport(paths, [&](const auto&) { finished = true; }));
    // The dialogs receive cancelImport when the import starts. The check keeps it from being
    // called while empty.
    ASSERT_TRUE(dialogs->cancelImport);
    dialogs->cancelImport();
    // The progress closes at once, but the import may still have to wind down, so the wait comes
    // before the checks that nothing was stored or told.
    EXPECT_FALSE(dialogs->progressShown);
    waitForImport(view.fileActions());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(library.songs().empty());
    EXPECT_TRUE(dialogs->alerts.empty());
}

TEST_F(BackingCarnetTest, ClosingTheWindowDuringAnImportLosesNothing)
{
    const BackingSong mine = *library.save(song("Mine", 100, 0));
    // The same id as the stored song with another title: with a window open, this would ask the
    // user to choose.
    BackingSong theirs = mine;
    theirs.title = "Theirs";
    const auto conflicting = BackingTrackDocument::encode(theirs, std::nullopt);
    const auto fresh = BackingTrackDocument::encode(song("Fresh", 90, 0), std::nullopt);
    const QStringList paths{
        QString::fromStdString(
            write("theirs.quorvalen", std::string(conflicting.begin(), conflicting.end()))),
        QString::fromStdString(write("fresh.quorvalen", std::string(fresh.begin(), fresh.end()))),
        QString::fromStdString(write("Walk.txt", "| Bb | Eb |\n")),
        QString::fromStdString(write("links.txt", "irealb://" + linkSong("Linked", "44"))),
        QString::fromStdString((folder / "missing.txt").string()),
    };
    // These dialogs and actions stand apart from the view's, so the actions can be destroyed while
    // their import runs. closing is declared first and so outlives the actions that use it.
    ScriptedDialogs closing;
    auto actions = std::make_unique<BackingFileActions>(library, closing);
    bool finished = false;
    ASSERT_TRUE(actions->startImport(paths, [&](const auto&) { finished = true; }));
    // Destroying the actions during the import must not drop the songs: after one pass over the
    // pending events the three without a conflict are stored. Neither the conflict nor the missing
    // file is told.
    actions.reset();
    QCoreApplication::processEvents();

    EXPECT_FALSE(finished) << "the window that asked is gone";
    std::set<std::string> titles;
    for (const auto& each : library.songs())
        titles.insert(each.title);
    EXPECT_EQ(titles, (std::set<std::string>{"Mine", "Fresh", "Walk", "Linked"}))
        << "the stored song stays when nobody is left to choose";
    EXPECT_TRUE(closing.alerts.empty());
    EXPECT_TRUE(closing.conflictsAsked.empty());
}

TEST_F(BackingCarnetTest, DocumentsMeetingAStoredSongAskOnlyWhenTheyDiffer)
{
    const BackingSong stored = *library.save(song("Mine", 100, 0));
    // The same song arriving again is taken as the stored one, without a question.
    EXPECT_EQ(view.fileActions().addImportedSong(stored)->id, stored.id);
    EXPECT_TRUE(dialogs->conflictsAsked.empty());

    BackingSong changed = stored;
    changed.title = "Theirs";
    // Until an answer is set, the arriving song is asked about but not taken in. keepBoth stores
    // it under a new id with copy added to its title; replace puts it under the id of the stored
    // song.
    EXPECT_FALSE(view.fileActions().addImportedSong(changed));
    dialogs->conflictAnswer = BackingFileDialogs::Conflict::keepBoth;
    const auto kept = view.fileActions().addImportedSong(changed);
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->id, stored.id);
    EXPECT_EQ(kept->title, "Theirs copy");
    dialogs->conflictAnswer = BackingFileDialogs::Conflict::replace;
    EXPECT_EQ(view.fileActions().addImportedSong(changed)->id, stored.id);
    // The question names the stored song and not the arriving one. It is still Mine the third
    // time, since keeping both left it alone.
    EXPECT_EQ(dialogs->conflictsAsked, (Strings{"Mine", "Mine", "Mine"}));
    std::set<std::string> titles;
    for (const auto& each : library.songs())
        titles.insert(each.title);
    EXPECT_EQ(titles, (std::set<std::string>{"Theirs", "Theirs copy"}));
}

TEST_F(BackingCarnetTest, PastedLinksAndEmptyClipboards)
{
    dialogs->clipboard = QStringLiteral("nothing to see");
    EXPECT_TRUE(view.fileActions().importPastedLink().empty());
    EXPECT_EQ(dialogs->alerts, Strings{"The clipboard holds no iReal Pro link."});
    dialogs->clipboard = QString::fromStdString("irealb://" + linkSong("Pasted", "44"));
    EXPECT_EQ(view.fileActions().importPastedLink().size(), 1u);
    EXPECT_EQ(songTitles(), Strings{"Pasted"});
}

TEST_F(BackingCarnetTest, ExportedDocumentsOpenAgainAndFailedWritesAreTold)
{
    const BackingSong stored = *library.save(song("  Road Song ", 100, 0));
    dialogs->exportPath = QString::fromStdString((folder / "road.quorvalen").string());
    // A single song goes to the path from the save panel, whose suggested name is the title
    // without its outer blanks. Several songs go into a chosen folder, as further down.
    view.fileActions().exportSongs({stored}, songexport::Format::document);
    EXPECT_EQ(dialogs->suggested, QStringLiteral("Road Song.quorvalen"));
    const std::string bytes = folder.read("road.quorvalen");
    EXPECT_TRUE(BackingTrackDocument::read(Bytes(bytes.begin(), bytes.end())).song.sameContent(stored));

    // The folder in this path does not exist, so the write fails and is told once.
    dialogs->exportPath = QString::fromStdString((folder / "no-folder" / "road.txt").string());
    view.fileActions().exportSongs({stored}, songexport::Format::text);
    EXPECT_EQ(dialogs->alerts.size(), 1u);

    dialogs->exportFolder = QString::fromStdString(folder.path().string());
    // The same title twice would give the same file name; the second file gets a 2 and does not
    // overwrite the first.
    view.fileActions().exportSongs({stored, stored}, songexport::Format::text);
    // rfind from position 0 can match at the start alone, so a result of 0 means that the text
    // begins with the title line.
    EXPECT_EQ(folder.read("Road Song.txt").rfind("Title: Road Song\n", 0), 0u) << "titles are stored trimmed";
    EXPECT_FALSE(folder.read("Road Song 2.txt").empty());
}

// A song whose document cannot be written (a title that is not UTF-8 here) is not left out
// without a word: the user asked for it, so the export says it was not written.
TEST_F(BackingCarnetTest, ASongThatCannotBeWrittenIsToldRatherThanSkipped)
{
    // The byte ff occurs nowhere in valid UTF-8. The space after it also ends the escape, which
    // would otherwise run on through any hex digits that follow.
    const BackingSong broken = song("Bad \xff title", 100, 0);
    const BackingSong good = song("Good", 100, 0);
    dialogs->exportPath = QString::fromStdString((folder / "one.quorvalen").string());
    dialogs->exportFolder = QString::fromStdString(folder.path().string());
    const struct {
        const char* name;
        std::vector<BackingSong> songs;
    } cases[] = {{"through the save panel", {broken}}, {"into a folder", {good, broken}}};
    for (const auto& c : cases) {
        dialogs->alerts.clear();
        view.fileActions().exportSongs(c.songs, songexport::Format::document);
        EXPECT_EQ(dialogs->alerts, Strings{localized("backing.file.unencodable").toStdString()}) << c.name;
    }
    EXPECT_TRUE(dialogs->suggested.isEmpty()) << "no save panel for a song that cannot be written";
    EXPECT_FALSE(folder.read("Good.quorvalen").empty()) << "the other songs are still written";
}

TEST_F(BackingCarnetTest, DocumentsCarryTheSongsOwnBassLineBothWays)
{
    ScoreLibrary lines(folder / "Lignes");
    view.fileActions().setBassLines(&lines);
    // Makes a line of one note under the given id, so two calls with the same id and different
    // midi values give two scores that compete for that id.
    const auto lineScore = [](const Uuid& id, std::int64_t midi) {
        ScoreContent content;
        content.title = "Line";
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = midi;
        note.duration = 0.5;
        content.notes.emplace_back(note);
        return Score(id, std::move(content));
    };
    const Uuid lineID = Uuid::random();
    ASSERT_TRUE(lines.save(lineScore(lineID, 40)));
    BackingSong withLine = song("Walking", 100, 0);
    withLine.setBassMode(BassMode::custom);
    // The song refers to its line by id alone. The export finds the score in the library given to
    // setBassLines and puts it into the document, so the line can travel without that library.
    withLine.bassLineID = lineID;
    dialogs->exportPath = QString::fromStdString((folder / "walking.quorvalen").string());
    view.fileActions().exportSongs({withLine}, songexport::Format::document);
    const std::string bytes = folder.read("walking.quorvalen");
    const auto document = BackingTrackDocument::read(Bytes(bytes.begin(), bytes.end()));
    ASSERT_TRUE(document.bassLine);
    EXPECT_EQ(document.bassLine->notes.front().midiNote(), 40);

    // Arriving elsewhere, the line joins that library under its own id, once.
    ScoreLibrary otherLines(folder / "Other");
    view.fileActions().setBassLines(&otherLines);
    const QString path = QString::fromStdString((folder / "walking.quorvalen").string());
    ASSERT_EQ(view.fileActions().importFiles({path}).songs.size(), 1u);
    ASSERT_EQ(otherLines.scores().size(), 1u);
    EXPECT_EQ(library.songs().front().bassLineID, lineID);
    // The second import meets the same song and the same line, so it asks nothing and adds no
    // score.
    view.fileActions().importFiles({path});
    EXPECT_EQ(otherLines.scores().size(), 1u);
    EXPECT_TRUE(dialogs->conflictsAsked.empty());

    // A different score under the same id is kept beside it, under a new id.
    EXPECT_NE(view.fileActions().storeBassLine(lineScore(lineID, 43)), lineID);
    // Pitch 43 against the stored 40 makes it another score, so the library now holds both.
    EXPECT_EQ(otherLines.scores().size(), 2u);

    // When that new line cannot be written, the song comes in without a line rather than
    // playing the other song's, and the user is told.
    std::filesystem::rename(folder / "Other", folder / "Moved");
    // A plain file now bears the folder's name, so nothing can be written beneath it. The arriving
    // line shares the id of the stored one but has pitch 45, so it needs a new id and a write,
    // which fails.
    folder.write("Other", "a file where the folder was");
    dialogs->alerts.clear();
    const auto arrived =
        view.fileActions().addImportedSong(song("Another Walk", 90, 0), lineScore(lineID, 45));
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(arrived->bassLineID);
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST_F(BackingCarnetTest, TheSummarysBarCountTakesTheSingularForOneBar)
{
    const std::vector<std::pair<const char*, QString>> cases = {
        {"| C7 |", QStringLiteral("1 bar")},
        {"| C7 | F7 |", QStringLiteral("2 bars")},
    };
    for (const auto& [text, bars] : cases) {
        carnet::Entry entry;
        entry.chart = std::get<ChordChart>(parseChartText(text, {}, Meter::fourFour));
        // The separator is part of the match, so the count has to be the whole last part: neither
        // 1 bars nor 21 bar would pass for 1 bar.
        EXPECT_TRUE(
            carnet::summary(entry, carnet::Collection::mine, false).endsWith(QStringLiteral(" · ") + bars))
            << text;
    }
}

TEST_F(BackingCarnetTest, TheSelectedTilesTitleTakesTheAccentOfTheLightPage)
{
    // The appearance belongs to the whole program. The light page has to be set before the tile is
    // built and drawn, since the colours are looked up for the mode in force.
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    carnet::Entry entry;
    entry.id = "song";
    entry.title = QStringLiteral("MMMMMMMMMMMMMMMM");
    entry.chart = std::get<ChordChart>(parseChartText("| C7 | F7 |", {}, Meter::fourFour));
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, BrandColor::pageTop().color(&page));
    page.setPalette(palette);
    CarnetItem item(entry, carnet::Collection::mine, carnet::Layout::grid, true, &page);
    item.resize(item.sizeHint());
    const QImage image = test::renderWidget(page, item.size());

    // The title's line, under the vignette: its strongest ink is the light accent, which reads
    // on the cream page.
    const QColor cream = BrandColor::pageTop().color(ColorScheme::light);
    const QColor accent = BrandColor::accent().color(ColorScheme::light);
    // Set back before the checks. cream and accent were asked for the light scheme by name, so
    // they remain the light colours.
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
    EXPECT_EQ(accent, QColor(QStringLiteral("#98510A")));
    // Starts at the page's own colour, whose distance is 0, so the scan ends with the pixel
    // farthest from cream. The edges of letters are blended with the background, so the farthest
    // pixel is the nearest to the true colour of the text.
    QColor ink = cream;
    // The differences in red, green and blue added up: 0 for equal colours, 765 between black and
    // white.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // The strip covers y from 209 to 224 and x from 3 to 122, where the row of Ms is drawn. A
    // change in the tile's measures has to be followed here, or the scan reads something other
    // than the title.
    for (int y = 3 + 198 + 8; y < 3 + 198 + 8 + 16; ++y) {
        for (int x = 3; x < 3 + 120; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (distance(pixel, cream) > distance(ink, cream))
                ink = pixel;
        }
    }
    EXPECT_LT(distance(ink, accent), 24) << ink.name().toStdString();
    EXPECT_EQ(image.pixelColor(1, image.height() - 2), cream) << "the page shows around the tile";
    // The WCAG contrast ratio, with the lighter colour on top. It runs from 1 for equal colours to
    // 21 for black on white, and 4.5 is the AA minimum for body text.
    const double contrast = (*brandLuminance(cream) + 0.05) / (*brandLuminance(ink) + 0.05);
    EXPECT_GE(contrast, 4.5) << "readable as body text";
}

// Sets every meter of the song's JSON to 0/0.
void zeroMeters(nlohmann::json& value)
{
    // A meter is recognised by its pulses member, which is left as it is. Both numbers are set
    // before the members are walked, so the object does not change under the loop.
    if (value.is_object() && value.contains("pulses")) {
        value["numerator"] = 0;
        value["denominator"] = 0;
    }
    // Descends into objects and arrays alike, so a meter is reached however deep it lies; a plain
    // number or text ends the descent.
    if (value.is_structured())
        for (auto& member : value)
            zeroMeters(member);
}

// A song whose meter is none a bar can have is left as it is and named damaged in the user's
// language alone: the reason comes from the tables, not from the reader's own words.
TEST(BackingSongLibraryTest, AnInvalidMeterIsToldThroughTheTables)
{
    test::TemporaryFolder folder;
    BackingSong song;
    song.id = Uuid::random();
    song.title = "Zero";
    song.chart = std::get<ChordChart>(parseChartText("| C | F |", "Zero", Meter::fourFour));
    song.style = "rock";
    // The damage is made in the JSON of a well-formed song file, so the meters are the one thing
    // wrong with it.
    auto json = parseDocumentJson(songFileText(song));
    zeroMeters(json);
    const std::string text = writeDocumentJson(json);
    const auto path = folder.write("Grilles/zero.json", text);

    // Built after the damaged file is written, so the library reads it on construction, with no
    // reload.
    BackingSongLibrary library(folder / "Grilles");
    EXPECT_TRUE(library.songs().empty());
    ASSERT_EQ(library.failures().size(), 1u);
    EXPECT_EQ(library.failures()[0].kind, BackingSongStore::Failure::Kind::invalidMeter);
    const QString reason = BackingSongLibrary::failureReason(library.failures()[0]);
    // The expected text is built from two table entries, the reason placed inside the general
    // sentence, so the check holds in whatever language is set.
    EXPECT_EQ(reason, localizedFormat("backing.library.damaged",
                                      {localized("backing.library.damaged.meter").toStdString()}));
    // pulses is a key of the file's JSON, a word that belongs to the format and not to the user's
    // language.
    EXPECT_FALSE(reason.contains(QStringLiteral("pulses")));
    EXPECT_EQ(folder.read(path), text);
}

} // namespace
} // namespace qv
