#include "Plugins/PluginHelpLink.h"
#include "Plugins/RackDrawing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PluginHelpLink, FrenchInterfacesGetTheFrenchPage)
{
    const QUrl english = PluginHelpLink::pageUrl("en");
    EXPECT_EQ(PluginHelpLink::pageUrl("fr"), PluginHelpLink::pageUrl("fr-CA"));
    EXPECT_NE(PluginHelpLink::pageUrl("fr"), english);
    EXPECT_EQ(PluginHelpLink::pageUrl(""), english);
    EXPECT_EQ(PluginHelpLink::pageUrl("de"), english);
    EXPECT_TRUE(english.isValid() && !english.isRelative());
}

TEST(RackDrawing, MountingHolesEverySixteenPointsClearOfTheBottom)
{
    EXPECT_EQ(RackDrawing::holeTops(100), (std::vector<double>{12, 28, 44, 60, 76}));
    EXPECT_TRUE(RackDrawing::holeTops(20).empty());
}

// The notice clears the failure however it is dismissed, so a later failure shows it again.
TEST(PluginLoadNotice, DismissingClearsTheFailure)
{
    PluginLoadController loads(
        [](const std::string&, std::function<void(bool)> completion) { completion(false); },
        [] { return true; });
    QWidget parent;
    loads.load("urn:a", "Comp");
    ASSERT_TRUE(loads.failure());
    showLoadFailure(parent, loads);
    auto* box = parent.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("Comp"));
    EXPECT_EQ(box->buttons().size(), 2);
    box->reject();
    EXPECT_FALSE(loads.failure());
}

} // namespace
} // namespace qv
