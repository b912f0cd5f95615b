/*
 * Checks how a WindowManager hands out windows by name: one window for a plain name, one per value
 * in a group, kept windows that outlive closing, and placement within the screen. The fixture
 * registers factories that count their calls in made, which tells a reused window from a newly
 * built one. A closed window is deleted through a deferred event, so the tests flush those events
 * before they look at what is left.
 */
#include "Shell/Windows/WindowManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

namespace qv {
namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest()
    {
        // Both factories capture this, which holds because manager is a member of the same fixture
        // and cannot outlive it.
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
        // The destructor body runs before the members go, so manager still exists while its
        // windows close. topLevelWidgets returns its own list, which closing a window does not
        // change during the loop.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // No event loop runs here to handle deleteLater, so the deletions are sent by hand; the
        // null receiver means those of all objects.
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
    // After this flush first must not be used again. The name is free, and the next opening calls
    // the factory a second time.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager.window(QStringLiteral("pedalboard-window")), nullptr);
    manager.openWindow(QStringLiteral("pedalboard-window"));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(manager.openWindow(QStringLiteral("unknown")), nullptr);
}

TEST_F(WindowManagerTest, AKeptWindowIsHiddenByClosingAndShownAgainAsItWas)
{
    manager.registerWindow(
        QStringLiteral("help"),
        [this] {
            ++made;
            return new QLabel(QStringLiteral("help"));
        },
        {}, WindowManager::Closing::keeps);
    // A QPointer turns null when its widget is deleted, which tells a hidden window from one that
    // is gone.
    QPointer<QWidget> first = manager.openWindow(QStringLiteral("help"));
    first->resize(321, 123);
    first->close();
    // With pending deletions flushed, a pointer that is still set means the window was kept, not
    // that its deletion was waiting.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(manager.window(QStringLiteral("help")), first);
    EXPECT_EQ(manager.openWindow(QStringLiteral("help")), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(321, 123));
    EXPECT_EQ(made, 1);

    // The manager takes its kept windows along when it goes.
    QPointer<QWidget> kept;
    {
        WindowManager other;
        other.registerWindow(
            QStringLiteral("help"), [] { return new QLabel; }, {}, WindowManager::Closing::keeps);
        kept = other.openWindow(QStringLiteral("help"));
        kept->close();
        ASSERT_FALSE(kept.isNull());
    }
    // No deferred events are sent before this check, so the window has to be deleted as the
    // manager is destroyed, not just queued for it.
    EXPECT_TRUE(kept.isNull());
}

TEST_F(WindowManagerTest, GroupOpensOneWindowPerValueAndANewOneWithoutValue)
{
    const QUuid score = QUuid::createUuid();
    QWidget* editor = manager.openWindow(QStringLiteral("score-editor"), score);
    EXPECT_EQ(manager.openWindow(QStringLiteral("score-editor"), score), editor);
    manager.openWindow(QStringLiteral("score-editor"), QUuid::createUuid());
    manager.openWindow(QStringLiteral("score-editor"), std::nullopt);
    manager.openWindow(QStringLiteral("score-editor"), std::nullopt);
    // Five openings make four windows: the repeated score reuses its editor, while each opening
    // without a value builds a new one.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(manager.groupWindows(QStringLiteral("score-editor")).size(), 4u);
    editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager.groupWindows(QStringLiteral("score-editor")).size(), 3u);
}

TEST_F(WindowManagerTest, AWindowOpensInsideItsScreenAndOneThatFitsIsLeftAsItIs)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The sizes follow the screen the test runs on. With an available area 900 high from y 0, the
    // first case is 600 high and starts at 320, so it ends at 920, 20 past the bottom.
    const struct {
        const char* what;
        QSize size;
        std::optional<QPoint> place;
        // True only if the window lies inside the area at its requested place; a window of a
        // fitting size in a bad place counts as false.
        bool fits;
        QSize minimum = QSize(200, 150);
    } cases[] = {
        {"placed so low that its bottom passes the screen's", QSize(area.width() / 2, area.height() * 2 / 3),
         QPoint(area.left() + 10, area.top() + area.height() / 3 + 20), false},
        {"taller than the screen", QSize(area.width() / 2, area.height() + 80),
         QPoint(area.left() + 10, area.top()), false},
        {"wider than the screen", QSize(area.width() + 200, 200), std::nullopt, false},
        {"past the right edge", QSize(300, 200), QPoint(area.right() - 100, area.bottom() - 250), false},
        {"inside", QSize(area.width() / 2, area.height() / 2), QPoint(area.left() + 30, area.top() + 40),
         true},
        // A small screen: the window goes below the minimum it would rather keep.
        {"with a minimum wider and taller than the screen", QSize(area.width() + 64, area.height() + 64),
         std::nullopt, false, QSize(area.width() + 64, area.height() + 64)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Registered again in each round so that the factory builds the window of the current
        // case.
        manager.registerGroup(QStringLiteral("sections"), [&](const std::optional<QUuid>&) {
            auto* window = new QLabel(QStringLiteral("sections"));
            window->setMinimumSize(each.minimum);
            window->resize(each.size);
            if (each.place)
                window->move(*each.place);
            return window;
        });
        // A fresh value makes the group build a window instead of returning one from an earlier
        // round.
        QWidget* window = manager.openWindow(QStringLiteral("sections"), QUuid::createUuid());
        ASSERT_NE(window, nullptr);
        // Lets pending window events be handled before frameGeometry, which includes the title bar
        // and borders, is read.
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " " << window->width()
            << "x" << window->height();
        // Separate from fits: a window that is merely misplaced has to be moved without being
        // resized.
        if (each.size.width() <= area.width() && each.size.height() <= area.height()) {
            EXPECT_EQ(window->size(), each.size) << "a window that fits the screen keeps its size";
        }
        if (each.fits) {
            EXPECT_EQ(window->pos(), *each.place) << "a window inside its screen stays where it is";
        }
    }
}

} // namespace
} // namespace qv
