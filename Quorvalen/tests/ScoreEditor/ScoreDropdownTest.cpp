/*
 * Opens dropdowns bound to a value held by the fixture, works them by mouse, keyboard and
 * accessibility interface, and checks the value, the number of writes and that the list closes.
 * The dropdown reads its choice through the binding, so a test can change the value behind it and
 * see the label follow. A list may close a little after the pick, so the tests wait for that with
 * the event loop running. The others pin down the list's size, its place near the screen's edges
 * and how labels and rows are drawn.
 */
#include "ScoreWidgets/ScoreDropdown.h"
#include "ScoreWidgets/ScoreDropdownList.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ScoreDropdownTest : public ::testing::Test {
protected:
    // Builds a shown field 120 wide whose options carry the values 0 to count - 1; only the second
    // has a note.
    std::unique_ptr<ScoreDropdown> make(std::size_t count = 4)
    {
        std::vector<ScoreDropdown::Option> options;
        for (std::size_t index = 0; index < count; ++index)
            options.push_back({QVariant(static_cast<int>(index)), QStringLiteral("Option %1").arg(index),
                               index == 1 ? std::optional<QString>(QStringLiteral("note")) : std::nullopt});
        // Both halves of the binding work on the fixture's members. Counting in the setter makes a
        // write visible even when it stores the value already there.
        ScoreDropdown::Binding binding{[this] { return value; },
                                       [this](const QVariant& chosen) {
                                           value = chosen;
                                           ++writes;
                                       }};
        auto dropdown = std::make_unique<ScoreDropdown>(QStringLiteral("Choice"), std::move(options),
                                                        std::move(binding), 120);
        dropdown->show();
        return dropdown;
    }

    // Starts on the second option, so the highlight has room to move both up and down.
    QVariant value = 1;
    int writes = 0;
};

TEST_F(ScoreDropdownTest, ListSizeFollowsTheOptionsAndWidths)
{
    // Without a set width the list takes the field's, but at least 150. A set width wins even when
    // it is smaller, as 90 does here.
    EXPECT_EQ(ScoreDropdown::listWidthFor(120, std::nullopt), 150);
    EXPECT_EQ(ScoreDropdown::listWidthFor(200, std::nullopt), 200);
    EXPECT_EQ(ScoreDropdown::listWidthFor(120, 90), 90);
    // The heights fit 12 plus 31 a row, held at 420: 13 rows give 415, 14 would give 446 and are
    // cut, and no rows leave the 12.
    EXPECT_EQ(ScoreDropdown::listHeightFor(13), 415);
    EXPECT_EQ(ScoreDropdown::listHeightFor(14), 420);
    EXPECT_EQ(ScoreDropdown::listHeightFor(0), 12);
}

TEST_F(ScoreDropdownTest, FieldShowsTheChosenLabelOrADash)
{
    auto dropdown = make();
    EXPECT_EQ(dropdown->shownLabel(), QStringLiteral("Option 1"));
    EXPECT_EQ(dropdown->size(), QSize(120, 30));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(dropdown.get());
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Choice"));
    EXPECT_EQ(spoken->text(QAccessible::Value), QStringLiteral("Option 1"));
    // No option has the value 9, so there is no chosen index. The dropdown is not told of the
    // change; it reads the value again when asked.
    value = 9;
    EXPECT_EQ(dropdown->chosenIndex(), std::nullopt);
    EXPECT_EQ(dropdown->shownLabel(), QStringLiteral("\u2014"));
    EXPECT_EQ(spoken->text(QAccessible::Value), QString()) << "a screen reader hears no dash";
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(dropdown->isOpen());
}

// A chosen label too wide for the field keeps its size and is cut, unless the field is set to
// shrink it first, as the backing screens' fields are.
TEST_F(ScoreDropdownTest, ALongLabelKeepsItsSizeUnlessTheFieldShrinksIt)
{
    auto dropdown = make();
    EXPECT_EQ(dropdown->shownLabelScale(), 1) << "a label that fits";
    // The new option keeps the value 1, so the long label is the chosen one straight away.
    dropdown->setOptions({{QVariant(1), QStringLiteral("Option one, a longer one"), std::nullopt}});
    EXPECT_EQ(dropdown->shownLabelScale(), 1);
    dropdown->setShrinksToFit(true);
    EXPECT_LT(dropdown->shownLabelScale(), 1);
    // Shrinking has a floor: the label never goes below 0.85 of its size, however long it is.
    EXPECT_GE(dropdown->shownLabelScale(), 0.85);
}

// On the backing face a label too long for the field stops where the space before the chevron
// begins: the band just before that space's end shows the well alone, as beside a short label.
TEST_F(ScoreDropdownTest, ABackingFieldsLabelStopsShortOfTheSpaceBeforeItsChevron)
{
    // Gives a strip 10 pixels wide that starts 35 from the right edge. At one pixel a point that
    // is x 85 to 94 of the 120-wide field.
    const auto band = [this](const QString& label) {
        auto dropdown = make(1);
        dropdown->setFace(ScoreDropdown::Face::backing);
        dropdown->setOptions({{QVariant(1), label, std::nullopt}});
        const QImage image = dropdown->grab().toImage();
        return image.copy(image.width() - 35, 0, 10, image.height());
    };
    // Forty letters overflow the field and a single one ends well before the strip, so equal
    // strips mean that the long label left no ink there.
    EXPECT_EQ(band(QString(40, QLatin1Char('W'))), band(QStringLiteral("W")));
}

TEST_F(ScoreDropdownTest, ClickOpensTheListAndARowPicksAndCloses)
{
    auto dropdown = make(14);
    // Fourteen rows are more than the list's greatest height can show, so this also covers a list
    // that is cut to 420.
    QTest::mouseClick(dropdown.get(), Qt::LeftButton);
    ASSERT_TRUE(dropdown->isOpen());
    auto* list = qobject_cast<ScoreDropdownList*>(dropdown->list());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), QSize(150, 420));
    // rowRect is used in the coordinates of the content widget, so the click goes there and not to
    // the list around it.
    QTest::mouseClick(list->content(), Qt::LeftButton, Qt::NoModifier, list->rowRect(3).center());
    EXPECT_EQ(value, QVariant(3));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dropdown->isOpen(); }));
}

// A list outlives the call that opened it, and often the options it was given: the player's key
// list is made from a vector of the moment, and drew freed rows (or ended the app) when it
// painted later.
TEST(ScoreDropdownListTest, AListDrawsItsRowsAfterTheOptionsItWasGivenAreGone)
{
    const auto rows = [](const QString& word) {
        std::vector<ScoreDropdown::Option> options;
        for (int index = 0; index < 6; ++index)
            options.push_back({index, word + QString::number(index),
                               index == 0 ? std::optional<QString>(word) : std::nullopt});
        return options;
    };
    // The options sit on the heap so that they can be destroyed while the list that was given them
    // lives on.
    auto given = std::make_unique<std::vector<ScoreDropdown::Option>>(rows(QStringLiteral("Sol majeur ")));
    ScoreDropdownList list(*given, 0, 220, [](std::size_t) {});
    given.reset();
    // Other options take the memory the first ones had.
    const std::vector<std::vector<ScoreDropdown::Option>> others(16, rows(QStringLiteral("Autre chose ")));
    // These options are still alive when both lists are grabbed, so the reference shows what the
    // rows should look like. Equal images mean that the first list does not depend on the vector
    // it was given.
    const std::vector<ScoreDropdown::Option> same = rows(QStringLiteral("Sol majeur "));
    ScoreDropdownList reference(same, 0, 220, [](std::size_t) {});
    EXPECT_EQ(list.grab().toImage(), reference.grab().toImage());
}

TEST_F(ScoreDropdownTest, KeyboardOpensMovesPicksAndEscapes)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        QVariant expected;
        int writes;
    };
    // The highlight starts on option 1. Up three times goes to 0 and stays there, while the letter
    // O three times goes to 2, 3 and round to 0, as every label starts with it.
    const std::vector<Case> cases = {
        {"down then return picks the next", {Qt::Key_Down, Qt::Key_Return}, 2, 1},
        {"up past the top stays on the first", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space}, 0, 1},
        {"end picks the last", {Qt::Key_End, Qt::Key_Enter}, 3, 1},
        {"return on the chosen writes it again", {Qt::Key_Return}, 1, 1},
        {"escape closes without writing", {Qt::Key_Down, Qt::Key_Escape}, 1, 0},
        {"a letter moves to the next option starting with it", {Qt::Key_O, Qt::Key_Return}, 2, 1},
        {"typing on wraps round to the top", {Qt::Key_O, Qt::Key_O, Qt::Key_O, Qt::Key_Return}, 0, 1},
        {"a letter no option starts with moves nothing", {Qt::Key_X, Qt::Key_Return}, 1, 1},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the value and the count are put back before each new
        // dropdown.
        value = 1;
        writes = 0;
        auto dropdown = make();
        QTest::keyClick(dropdown.get(), Qt::Key_Space);
        ASSERT_TRUE(dropdown->isOpen()) << c.name;
        // The keys go to the open list, not to the field. The key that picks or escapes is last in
        // each case, since the list closes on it.
        for (int key : c.keys)
            QTest::keyClick(dropdown->list(), static_cast<Qt::Key>(key));
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(writes, c.writes) << c.name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dropdown->isOpen(); })) << c.name;
    }
}

TEST_F(ScoreDropdownTest, TheBackingFaceLeavesItsKeysToTheEditorAndListsOnTheSurface)
{
    auto dropdown = make();
    dropdown->setFace(ScoreDropdown::Face::backing);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter}) {
        // The press is sent to the field by itself, and a list that stays closed shows that the
        // field did not act on it.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(dropdown.get(), &press);
        EXPECT_FALSE(dropdown->isOpen()) << "the key is left to the editor around it: " << key;
    }
    QTest::keyClick(dropdown.get(), Qt::Key_Space);
    EXPECT_TRUE(dropdown->isOpen()) << "a press of the button still opens it";
    QTest::keyClick(dropdown->list(), Qt::Key_Escape);
    // The list must be closed before the click, or the check after it could pass on the list that
    // Space opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropdown->isOpen(); }));
    QTest::mouseClick(dropdown.get(), Qt::LeftButton);
    ASSERT_TRUE(dropdown->isOpen());
    EXPECT_EQ(dropdown->list()->palette().color(QPalette::Window),
              BrandColor::surface().color(dropdown.get()));
}

TEST_F(ScoreDropdownTest, TheListOpensInsideTheScreenNearItsEdges)
{
    auto dropdown = make(14);
    const QRect area = dropdown->screen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint corner;
        bool above;
    };
    // A list 150 wide starting at the field's left edge would end 24 pixels past the right edge,
    // so it has to shift. In the second case only 11 pixels remain below the 30-high field, so it
    // has to open above.
    const std::vector<Case> cases = {
        {"right edge", {area.right() - 125, area.top() + 10}, false},
        {"bottom right corner", {area.right() - 125, area.bottom() - 40}, true},
    };
    for (const Case& c : cases) {
        dropdown->move(c.corner);
        QTest::mouseClick(dropdown.get(), Qt::LeftButton);
        ASSERT_TRUE(dropdown->isOpen()) << c.name;
        const QRect list = dropdown->list()->frameGeometry();
        EXPECT_TRUE(area.contains(list)) << c.name;
        EXPECT_EQ(list.bottom() < dropdown->geometry().top(), c.above) << c.name;
        dropdown->list()->close();
        // The next case needs a closed dropdown, so that its click opens a new list at the new
        // place.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dropdown->isOpen(); }));
    }
}

TEST_F(ScoreDropdownTest, ScreenReadersFindEveryRowAndPickWithIt)
{
    auto dropdown = make();
    QTest::keyClick(dropdown.get(), Qt::Key_Space);
    auto* list = qobject_cast<ScoreDropdownList*>(dropdown->list());
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::List);
    ASSERT_EQ(spoken->childCount(), 4);
    // A row's spoken name is its label, followed by a comma and the note when it has one.
    const QStringList names{"Option 0", "Option 1, note", "Option 2", "Option 3"};
    for (int index = 0; index < 4; ++index) {
        QAccessibleInterface* row = spoken->child(index);
        EXPECT_EQ(row->text(QAccessible::Name), names[index]);
        EXPECT_EQ(row->state().selected, index == 1) << "the chosen option";
        // Rows are compared by pointer, so asking for a row by index or by point must give the
        // same interface object. Both rect and childAt use screen coordinates, so a row's centre
        // leads back to that row.
        EXPECT_EQ(spoken->indexOfChild(row), index);
        EXPECT_EQ(spoken->childAt(row->rect().center().x(), row->rect().center().y()), row);
    }
    EXPECT_EQ(spoken->focusChild(), spoken->child(1));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(spoken->focusChild(), spoken->child(2)) << "the focus follows the highlight";
    // The highlight is on option 2 here, so writing 3 shows that a press picks its own row and not
    // the highlighted one.
    spoken->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(value, QVariant(3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dropdown->isOpen(); }));
}

} // namespace
} // namespace qv
