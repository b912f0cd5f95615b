#include "ScoreEditor/GroupRow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The editor's bar and tools header: groups centred in their line, a hidden group leaves
// no gap.
TEST(GroupRowTest, GroupsOfARowAreCentredAndAHiddenOneLeavesNoGap)
{
    GroupRow row(10, 6);
    std::vector<QWidget*> groups;
    for (const int height : {20, 10, 10}) {
        auto* group = new QWidget;
        group->setFixedSize(40, height);
        row.addGroup(group);
        groups.push_back(group);
    }
    groups[1]->hide();
    row.resize(200, row.heightForWidth(200));
    row.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(row.height(), 20);
    EXPECT_EQ(groups[0]->geometry(), QRect(0, 0, 40, 20));
    EXPECT_EQ(groups[2]->geometry(), QRect(50, 5, 40, 10));
    EXPECT_EQ(row.sizeHint(), QSize(90, 20));
}

} // namespace
} // namespace qv
