/*
 * Reads a real tab widget through Qt's accessibility tree, then presses a tab there and checks
 * that the widget follows. The bar's children stand for its tabs, so names, states and places are
 * compared with what QTabBar itself reports. installTabBarAccessibility() has to run before the
 * first query, because Qt keeps the interface it made for an object.
 */
#include "Accessibility/TabBarAccessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(TabBarAccessibleTest, OnlyTheCurrentTabIsToldSelectedAndPressingATabMovesTheChoice)
{
    installTabBarAccessibility();
    QTabWidget tabs;
    tabs.addTab(new QLabel(QStringLiteral("one")), QStringLiteral("&General"));
    tabs.addTab(new QLabel(QStringLiteral("two")), QStringLiteral("Audio && MIDI"));
    tabs.addTab(new QLabel(QStringLiteral("three")), QStringLiteral("Appearance"));
    tabs.setTabToolTip(1, QStringLiteral("Devices"));
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));

    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs.tabBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    // At least three, not exactly: the scroll buttons are children too, after the tabs.
    ASSERT_GE(bar->childCount(), 3);
    const auto tab = [bar](int index) { return bar->child(index); };
    // The mnemonic's ampersand leaves the name, while the doubled one in the next tab reads as a
    // single "&".
    EXPECT_EQ(tab(0)->text(QAccessible::Name), QStringLiteral("General"));
    EXPECT_FALSE(tab(0)->text(QAccessible::Accelerator).isEmpty());
    EXPECT_EQ(tab(1)->text(QAccessible::Name), QStringLiteral("Audio & MIDI"));
    EXPECT_EQ(tab(1)->text(QAccessible::Description), QStringLiteral("Devices"));
    // The bar borrows its name from the current tab, so the press below turns it into
    // "Appearance".
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("General"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab(i)->role(), QAccessible::PageTab);
        EXPECT_EQ(bar->indexOfChild(tab(i)), i);
        EXPECT_EQ(tab(i)->parent(), bar);
        EXPECT_TRUE(tab(i)->state().selectable);
        EXPECT_EQ(tab(i)->state().selected, i == 0);
        EXPECT_EQ(tab(i)->state().focused, i == 0);
        // tabRect() is in the bar's coordinates and an accessible rect in the screen's, hence the
        // mapping.
        EXPECT_EQ(tab(i)->rect().center(), tabs.tabBar()->mapToGlobal(tabs.tabBar()->tabRect(i).center()));
    }
    EXPECT_EQ(bar->focusChild(), tab(0));

    QAccessibleActionInterface* press = tab(2)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_FALSE(tab(0)->state().selected);
    EXPECT_TRUE(tab(2)->state().selected);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Appearance"));
    // The place of a tab taken away is the scroll buttons' now.
    tabs.removeTab(2);
    // Removing the current last tab makes its left neighbour current.
    EXPECT_TRUE(tab(1)->state().selected);
    ASSERT_NE(tab(2), nullptr);
    EXPECT_NE(tab(2)->role(), QAccessible::PageTab);
}

} // namespace
} // namespace qv
