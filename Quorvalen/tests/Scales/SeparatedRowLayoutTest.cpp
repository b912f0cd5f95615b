/*
 * Checks how a row of items with thin rules between them breaks into lines, first as arithmetic on
 * sizes, then through the Qt layout placing real child widgets. The main cases of both halves
 * share three item sizes and the numbers 4, 6 and 14, so 168 by 20 unwrapped and a height of 40 at
 * width 120 must come out of both. No widget is shown: setGeometry is called directly and the
 * geometries are read straight after.
 */
#include "Shell/Views/SeparatedRowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

constexpr double unlimited = std::numeric_limits<double>::infinity();
using Lines = std::vector<std::vector<std::size_t>>;

TEST(SeparatedRowLinesTest, RulesTakeTwoSpacingsAndAPointAndOnlyAStrictlyWiderLineWraps)
{
    // A rule adds 4 + 1 + 4 = 9 between neighbours: 40 + 9 + 60 + 9 + 50 = 168.
    const std::vector<QSizeF> items{{40, 10}, {60, 20}, {50, 10}};
    const auto one = separatedRowLines(items, unlimited, 4, 6, 14);
    EXPECT_EQ(one.lines, (Lines{{0, 1, 2}}));
    EXPECT_EQ(one.width, 168);
    EXPECT_EQ(one.height, 20);
    EXPECT_EQ(separatedRowLines(items, 168, 4, 6, 14).lines.size(), 1u);
    const auto wrapped = separatedRowLines(items, 120, 4, 6, 14);
    EXPECT_EQ(wrapped.lines, (Lines{{0, 1}, {2}}));
    EXPECT_EQ(wrapped.width, 109);
    // The second line's item is 10 high, but the line still takes the rule's 14.
    EXPECT_EQ(wrapped.height, 20 + 6 + 14);
    // An item wider than the line keeps its own line, unshrunk.
    EXPECT_EQ(separatedRowLines({{300, 10}, {20, 10}}, 100, 4, 6, 14).lines, (Lines{{0}, {1}}));
    EXPECT_TRUE(separatedRowLines({}, 100, 4, 6, 14).lines.empty());
}

class SeparatedRowLayoutTest : public ::testing::Test {
protected:
    QWidget* add(int width, int height)
    {
        auto* child = new QWidget(&host);
        child->setFixedSize(width, height);
        layout->addWidget(child);
        children.push_back(child);
        return child;
    }
    // A rule takes whatever size it is given.
    QWidget* addRule()
    {
        auto* child = new QWidget(&host);
        layout->addWidget(child);
        children.push_back(child);
        return child;
    }
    QWidget host;
    // The host must be declared first, because the layout is installed on it here. It owns the
    // layout and the children, so the vector only borrows them.
    SeparatedRowLayout* layout = new SeparatedRowLayout(4, 6, 14, false, &host);
    std::vector<QWidget*> children;
};

TEST_F(SeparatedRowLayoutTest, RulesStandBetweenItemsAndCollapseAtAWrapOrAtTheEnd)
{
    add(40, 10);
    QWidget* first = addRule();
    add(60, 20);
    QWidget* second = addRule();
    QWidget* third = add(50, 10);
    QWidget* trailing = addRule();
    layout->setGeometry(QRect(0, 0, 1000, 100));
    EXPECT_EQ(first->geometry(), QRect(44, 3, 1, 14));
    EXPECT_EQ(second->geometry(), QRect(113, 3, 1, 14));
    EXPECT_EQ(children[0]->geometry().topLeft(), QPoint(0, 5));
    EXPECT_EQ(layout->sizeHint(), QSize(168, 20));

    layout->setGeometry(QRect(0, 0, 120, 100));
    EXPECT_EQ(second->geometry().size(), QSize(0, 0));
    EXPECT_EQ(third->geometry().topLeft(), QPoint(0, 26 + 2));
    EXPECT_EQ(trailing->geometry().size(), QSize(0, 0));
    EXPECT_EQ(layout->heightForWidth(120), 40);
}

TEST_F(SeparatedRowLayoutTest, TopAlignedItemsSitAtTheTopOfTheirLine)
{
    auto* top = new SeparatedRowLayout(4, 6, 14, true);
    QWidget host2;
    host2.setLayout(top);
    auto* low = new QWidget(&host2);
    low->setFixedSize(30, 6);
    top->addWidget(low);
    top->setGeometry(QRect(0, 0, 200, 50));
    // Centred, this item would sit at (14 - 6) / 2 = 4.
    EXPECT_EQ(low->geometry(), QRect(0, 0, 30, 6));
    EXPECT_EQ(top->sizeHint(), QSize(30, 14));
}

} // namespace
} // namespace qv
