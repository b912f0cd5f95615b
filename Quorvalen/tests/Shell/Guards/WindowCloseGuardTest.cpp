/*
 * Checks who may stop a window from closing and who hears of it afterwards. The guard puts the
 * controller's question before the window's own close event, and the watcher runs its action after
 * a close that was accepted. A window with a switchable answer and a counter shows how far each
 * request got.
 */
#include "Shell/Guards/WindowCloseGuard.h"
#include "Shell/Windows/WindowCloseWatcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

// A window with an opinion of its own about closing (the "earlier delegate").
class StubbornWindow : public QWidget {
public:
    bool allowsClose = true;
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        // The answer kept in the event becomes the return value of QWidget::close().
        event->setAccepted(allowsClose);
    }
};

TEST(WindowCloseGuardTest, ControllerIsAskedFirstThenTheWindow)
{
    StubbornWindow window;
    WindowCloseController controller;
    WindowCloseGuard guard(&window, &controller);
    EXPECT_EQ(controller.window(), &window);
    int questions = 0;
    controller.shouldClose = [&] {
        ++questions;
        return false;
    };
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_EQ(questions, 1);
    // The controller's refusal stops the request before it reaches the window.
    EXPECT_EQ(window.closeEvents, 0);

    controller.shouldClose = [] { return true; };
    window.allowsClose = false;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(window.closeEvents, 1);
    window.allowsClose = true;
    EXPECT_TRUE(window.close());
}

TEST(WindowCloseGuardTest, ClosingThroughTheControllerSkipsTheQuestionAndRemovingTheGuardRestores)
{
    StubbornWindow window;
    WindowCloseController controller;
    controller.shouldClose = [] { return false; };
    // Created on the heap so that it can be removed while the window lives on.
    auto* guard = new WindowCloseGuard(&window, &controller);
    window.show();
    // The controller's answer is still no, yet its own request closes the window.
    controller.closeWindow();
    EXPECT_FALSE(window.isVisible());
    window.show();
    delete guard;
    // With the guard gone the refusal is no longer asked for.
    EXPECT_TRUE(window.close());
}

TEST(WindowCloseWatcherTest, RunsTheLatestActionOnlyForAnAcceptedClose)
{
    StubbornWindow first, second;
    int firstCalls = 0, latestCalls = 0;
    WindowCloseWatcher watcher(&first, [&] { ++firstCalls; });
    first.show();
    first.allowsClose = false;
    first.close();
    // Gives an action that was merely queued the chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(firstCalls, 0);
    first.allowsClose = true;
    first.hide(); // hidden without a close request
    first.show();
    watcher.setAction([&] { ++latestCalls; });
    first.close();
    EXPECT_EQ(latestCalls, 1);

    // Watching the second window ends the watch on the first: of the two closes below only one
    // counts, taking latestCalls from 1 to 2.
    watcher.watch(&second);
    first.show();
    first.close();
    second.show();
    second.close();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(latestCalls, 2);
}

} // namespace
} // namespace qv
