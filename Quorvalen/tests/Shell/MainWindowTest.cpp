/*
 * Opens a main window made with no arguments, checks its title and object name, then closes it and
 * lets pending events run before reading that it is hidden.
 */
#include "Shell/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MainWindowTest, OpensTitledAndClosesCleanly)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvalen"));
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_TRUE(window.close());
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace qv
