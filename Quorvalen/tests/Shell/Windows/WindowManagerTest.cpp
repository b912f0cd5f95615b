#include "Shell/Windows/WindowManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest()
    {
        manager.registerWindow(QStringLiteral("pedalboard-window"), [this] {
            ++made;
            return new QLabel(QStringLiteral("pedals"));
        });
        manager.registerGroup(QStringLiteral("score-editor"), [this](const std::optional<QUuid>& value) {
            ++made;
            return new QLabel(value ? value->toString() : QStringLiteral("new score"));
        });
    }
    ~WindowManagerTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WindowManager manager;
    int made = 0;
};

TEST_F(WindowManagerTest, SingleWindowIsRaisedNotDuplicated)
{
    QWidget* first = manager.openWindow(QStringLiteral("pedalboard-window"));
    QWidget* again = manager.openWindow(QStringLiteral("pedalboard-window"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), QStringLiteral("pedalboard-window"));

    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager.window(QStringLiteral("pedalboard-window")), nullptr);
    manager.openWindow(QStringLiteral("pedalboard-window"));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(manager.openWindow(QStringLiteral("unknown")), nullptr);
}

TEST_F(WindowManagerTest, GroupOpensOneWindowPerValueAndANewOneWithoutValue)
{
    const QUuid score = QUuid::createUuid();
    QWidget* editor = manager.openWindow(QStringLiteral("score-editor"), score);
    EXPECT_EQ(manager.openWindow(QStringLiteral("score-editor"), score), editor);
    manager.openWindow(QStringLiteral("score-editor"), QUuid::createUuid());
    manager.openWindow(QStringLiteral("score-editor"), std::nullopt);
    manager.openWindow(QStringLiteral("score-editor"), std::nullopt);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(manager.groupWindows(QStringLiteral("score-editor")).size(), 4u);
    editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager.groupWindows(QStringLiteral("score-editor")).size(), 3u);
}

} // namespace
} // namespace qv
