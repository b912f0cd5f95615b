#include "Shell/Help/QuickHelp.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QuickHelpTest, ShowsTheTopOfTheHoveredStackWhileThePanelIsShown)
{
    QuickHelp help;
    help.hoverChanged(true, QStringLiteral("a"));
    EXPECT_EQ(help.shownTopic(), QString()) << "nothing changes while the panel is hidden";

    help.setPanelShown(true);
    help.hoverChanged(true, QStringLiteral("sidebar"));
    help.hoverChanged(true, QStringLiteral("row"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("row"));
    help.hoverChanged(false, QStringLiteral("row"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("sidebar"));
    // Entering again moves a topic to the top instead of stacking it twice.
    help.hoverChanged(true, QStringLiteral("row"));
    help.hoverChanged(true, QStringLiteral("sidebar"));
    help.hoverChanged(false, QStringLiteral("sidebar"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("row"));
    // An empty stack keeps the last topic.
    help.hoverChanged(false, QStringLiteral("row"));
    EXPECT_EQ(help.shownTopic(), QStringLiteral("row"));
}

} // namespace
} // namespace qv
