/*
 * Drives a LibraryBrowser over a real ScoreLibrary in a temporary folder and checks what it shows,
 * selects, deletes and copies, with scores compared by their titles. A test saves its scores with
 * add, acts on browser, then reads shown or selected, which keep the order the browser gives. The
 * clock moves at each reading, so the order of saving alone decides the default order, newest
 * first, and ranges and arrow moves follow that order. Library, settings and browser are built
 * anew for each test, while OpenScoreIDs is shared by the whole process and has to be put back by
 * the test that changes it.
 */
#include "ScoreFixtures.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/LibraryBrowser.h"
#include "Scores/OpenScoreIDs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace qv {
namespace {

using test::makeScore;

class LibraryBrowserTest : public test::TemporaryFolderTest {
protected:
    // Saved in this order, so the last one is the most recently modified.
    void add(std::initializer_list<std::pair<const char*, double>> scores)
    {
        // A failed ASSERT leaves only add, so the calling test still runs on with the scores saved
        // so far.
        for (const auto& [title, bpm] : scores)
            ASSERT_TRUE(library.save(makeScore(title, 1, bpm)));
    }
    std::vector<std::string> titles(const std::vector<Score>& scores) const
    {
        std::vector<std::string> result;
        for (const Score& score : scores)
            result.push_back(score.title);
        return result;
    }
    std::vector<std::string> shown() const { return titles(browser.shownScores()); }
    std::vector<std::string> selected() const { return titles(browser.selectedScores()); }
    // Throws on an unknown title, so a mistyped one fails the test at once instead of selecting
    // nothing. With equal titles the first in library order is taken.
    const Uuid& idOf(const std::string& title) const
    {
        for (const Score& score : library.scores()) {
            if (score.title == title)
                return score.id();
        }
        throw std::out_of_range(title);
    }

    // The order of these members matters: the library keeps a function that reads clock, and the
    // browser is built on the library and the defaults, so each comes after what it uses and is
    // destroyed before it.
    test::SteppingClock clock;
    ScoreLibrary library{folder / "Partitions", std::nullopt, clock.clock()};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    LibraryBrowser browser{library, defaults};
};

using Strings = std::vector<std::string>;

TEST_F(LibraryBrowserTest, SearchIgnoresCaseAndAccentsAndOrdersFollowTheStoredSetting)
{
    add({{"Song 10", 100}, {"Éclair", 90}, {"Song 2", 100}, {"blues", 60}});
    EXPECT_EQ(browser.sort(), LibrarySort::modified);
    EXPECT_EQ(shown(), (Strings{"blues", "Song 2", "Éclair", "Song 10"}));

    // Matches stay in the current sort order, here the newest first. A lone space is searched for
    // as it is, not trimmed to an empty query: it finds the two titles that contain one.
    const std::pair<const char*, Strings> searches[] = {{"eclair", {"Éclair"}},
                                                        {"ECL", {"Éclair"}},
                                                        {"song", {"Song 2", "Song 10"}},
                                                        {" ", {"Song 2", "Song 10"}}};
    for (const auto& [query, expected] : searches) {
        browser.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(shown(), expected) << query;
    }
    browser.setQuery({});

    browser.setSort(LibrarySort::title);
    // Case and accents do not count here either, so É sorts between b and S, and numbers compare
    // by value: 2 comes before 10.
    EXPECT_EQ(shown(), (Strings{"blues", "Éclair", "Song 2", "Song 10"}));
    // Equal tempos keep the library's order: the more recent first.
    browser.setSort(LibrarySort::tempo);
    EXPECT_EQ(shown(), (Strings{"blues", "Éclair", "Song 2", "Song 10"}));
    EXPECT_EQ(defaults.text("Quorvalen.partitions.sort"), "tempo");
    // The setting is changed behind the browser, which still follows it: sort() goes by the stored
    // text, and a text that names no order falls back to modified.
    defaults.setText("Quorvalen.partitions.sort", "nonsense");
    EXPECT_EQ(browser.sort(), LibrarySort::modified);
}

TEST_F(LibraryBrowserTest, ClicksSelectWithShiftRangesFromAFixedAnchorAndCtrlToggles)
{
    // Shown as A, B, C, D, E, the reverse of the saving order.
    add({{"E", 90}, {"D", 90}, {"C", 90}, {"B", 90}, {"A", 90}});
    QSignalSpy told(&browser, &LibraryBrowser::selectionChanged);
    const LibraryBrowser::Modifiers shift{true, false};
    const LibraryBrowser::Modifiers ctrl{false, true};

    browser.select(idOf("C"), shift); // no anchor: a plain click
    EXPECT_EQ(selected(), Strings{"C"});
    browser.select(idOf("A"), shift);
    EXPECT_EQ(selected(), (Strings{"A", "B", "C"}));
    // The range is drawn again from C, not added to the last one, so A and B drop out.
    browser.select(idOf("E"), shift);
    EXPECT_EQ(selected(), (Strings{"C", "D", "E"}));
    EXPECT_EQ(browser.anchor(), idOf("C"));

    browser.select(idOf("A"), ctrl);
    EXPECT_EQ(selected(), (Strings{"A", "C", "D", "E"}));
    browser.select(idOf("B"), {});
    // Ctrl on the only selected score empties the selection, yet the anchor stays on it.
    browser.select(idOf("B"), ctrl);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(browser.anchor(), idOf("B"));

    // A hidden anchor makes Shift a plain click.
    browser.select(idOf("A"), {});
    browser.setQuery(QStringLiteral("D"));
    browser.select(idOf("D"), shift);
    EXPECT_EQ(selected(), Strings{"D"});
    // One signal for each of the eight select calls above, and none for setQuery.
    EXPECT_EQ(told.size(), 8);
}

TEST_F(LibraryBrowserTest, ArrowsMoveByCardsAndByGridLinesClampedAtTheEnds)
{
    EXPECT_FALSE(browser.moveSelection(1));
    add({{"7", 90}, {"6", 90}, {"5", 90}, {"4", 90}, {"3", 90}, {"2", 90}, {"1", 90}});
    // This width, 812, is the smallest that holds four columns: at 811 there are three.
    browser.setGridWidth(4 * 180 + 3 * 28 + 8);
    ASSERT_EQ(browser.columnCount(), 4);
    browser.setGridWidth(4 * 180 + 3 * 28 + 7);
    EXPECT_EQ(browser.columnCount(), 3);
    browser.setGridWidth(4 * 180 + 3 * 28 + 8);

    EXPECT_TRUE(browser.moveSelection(-4)); // no anchor: the first card, whatever the arrow
    EXPECT_EQ(selected(), Strings{"1"});
    // The lines are 1 2 3 4 and 5 6 7. Four cards on from 6 is past the end, so the move stops at
    // 7; four back from 7 is 3, and four back from 3 stops at 1.
    browser.select(idOf("6"), {});
    browser.moveSelection(browser.columnCount());
    EXPECT_EQ(selected(), Strings{"7"});
    browser.moveSelection(-browser.columnCount());
    EXPECT_EQ(selected(), Strings{"3"});
    browser.moveSelection(-browser.columnCount());
    EXPECT_EQ(selected(), Strings{"1"});

    browser.setLayout(LibraryLayout::list);
    EXPECT_EQ(browser.columnCount(), 1);
    browser.select(idOf("4"), {});
    browser.moveSelection(-browser.columnCount());
    EXPECT_EQ(selected(), Strings{"3"});

    browser.setQuery(QStringLiteral("nothing"));
    EXPECT_FALSE(browser.moveSelection(1));
}

TEST_F(LibraryBrowserTest, DeletingTakesTheSelectionOnlyFromASelectedScore)
{
    add({{"C", 90}, {"B", 90}, {"A", 90}});
    browser.select(idOf("A"), {});
    browser.select(idOf("B"), {false, true});
    // Copied, as the stored score is deleted before the test ends.
    const Score c = *library.score(idOf("C"));
    EXPECT_EQ(titles(browser.deletionFor(c)), Strings{"C"});
    browser.deleteScores(browser.deletionFor(c));
    EXPECT_EQ(selected(), (Strings{"A", "B"}));

    // A selected score hidden by the search is neither deleted nor unselected.
    browser.setQuery(QStringLiteral("A"));
    const std::vector<Score> deleting = browser.deletionFor(*library.score(idOf("A")));
    EXPECT_EQ(titles(deleting), Strings{"A"});
    // isAnyEdited is static and looks at the shared set, so the identifier is taken out again
    // before the deletion and the tests that follow.
    OpenScoreIDs::shared().insert(deleting.front().id());
    EXPECT_TRUE(LibraryBrowser::isAnyEdited(deleting));
    OpenScoreIDs::shared().erase(deleting.front().id());
    browser.deleteScores(deleting);
    browser.setQuery({});
    EXPECT_EQ(shown(), Strings{"B"});
    EXPECT_EQ(selected(), Strings{"B"});
}

TEST_F(LibraryBrowserTest, ADuplicateIsSelectedAloneAndARenameOfADeletedScoreWritesNothing)
{
    add({{"Groove", 90}, {"Other", 90}});
    const Score groove = *library.score(idOf("Groove"));
    browser.duplicate(groove);
    library.finishWork();
    ASSERT_EQ(library.scores().size(), 3u);
    // The copy is the latest save, so it leads the library.
    const Score& copy = library.scores().front();
    EXPECT_NE(copy.id(), groove.id());
    EXPECT_EQ(copy.notes.size(), groove.notes.size());
    EXPECT_EQ(selected(), Strings{copy.title});
    EXPECT_EQ(browser.anchor(), copy.id());

    ASSERT_TRUE(library.remove(groove));
    // The rename works from a score taken before the removal. Saving it would bring the identifier
    // back and make three scores again.
    browser.commitRename(groove, QStringLiteral("Back again"));
    library.finishWork();
    EXPECT_EQ(library.scores().size(), 2u);
    EXPECT_EQ(library.score(groove.id()), nullptr);
}

} // namespace
} // namespace qv
