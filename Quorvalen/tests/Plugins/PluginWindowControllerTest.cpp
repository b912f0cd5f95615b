/*
 * Drives a PluginWindowController through opening, closing, reopening and removal, with a fake
 * provider that holds each editor request until the test answers it. show() leaves a request
 * waiting, answer() delivers an editor or null for it, and the result is read back through
 * window(), isPending() and keepsEditor(). The hooks write into the fixture's own vectors, so
 * alerts and captures can be compared directly. Captures come after a delay, so the checks that
 * expect one run the Qt event loop through QTest's waits.
 */
#include "Plugins/PluginWindowController.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Answers when the test says so, with an editor of a chosen preferred size or none.
class FakeProvider : public PluginEditorProvider {
public:
    void requestEditor(const QUuid& plugin, Answer answer) override
    {
        // Counts requests ever made and is not lowered by an answer, unlike the size of waiting.
        ++requests;
        waiting.emplace_back(plugin, std::move(answer));
    }

    // Answers the oldest request; one must be waiting, since front() of an empty vector is
    // undefined.
    void answer(std::optional<QSize> editorSize)
    {
        auto [plugin, reply] = std::move(waiting.front());
        // Erased before the reply runs, so a reply that asks for another editor can append to the
        // vector without disturbing this entry.
        waiting.erase(waiting.begin());
        if (!editorSize) {
            reply(nullptr);
            return;
        }
        auto editor = std::make_unique<QLabel>(QStringLiteral("editor"));
        editor->setFixedSize(*editorSize);
        reply(std::move(editor));
    }

    int requests = 0;
    std::vector<std::pair<QUuid, Answer>> waiting;
};

class PluginWindowControllerTest : public testing::Test {
protected:
    PluginWindowControllerTest()
    {
        auto fake = std::make_unique<FakeProvider>();
        // Taken before ownership moves into the controller below; the tests reach the fake through
        // this pointer.
        provider = fake.get();
        PluginWindowController::Hooks hooks;
        // Reads the set at the time of the call, so a test makes a plug-in disappear by just
        // erasing its id.
        hooks.isLoaded = [this](const QUuid& id) { return loaded.count(id) > 0; };
        hooks.names = [](const QUuid&) { return std::pair{QStringLiteral("Comp"), QStringLiteral("Acme")}; };
        hooks.noEditor = [this](const QString& name) { alerts.push_back(name); };
        hooks.snapshot = [this](QWidget&, const QUuid& id) { snapshots.push_back(id); };
        controller = std::make_unique<PluginWindowController>(std::move(fake), std::move(hooks));
    }

    QUuid plugin = QUuid::createUuid();
    std::set<QUuid> loaded{plugin};
    FakeProvider* provider;
    std::vector<QString> alerts;
    std::vector<QUuid> snapshots;
    // Declared last and so destroyed first, while the containers its hooks refer to still exist.
    std::unique_ptr<PluginWindowController> controller;
};

TEST_F(PluginWindowControllerTest, OpensOneWindowRaisesItAndReopensTheKeptEditor)
{
    controller->show(plugin);
    controller->show(plugin); // pressed twice while the editor is being made
    EXPECT_EQ(provider->requests, 1);
    EXPECT_TRUE(controller->isPending(plugin));
    provider->answer(QSize(300, 200));
    QWidget* window = controller->window(plugin);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(600, 400)) << "raised to the smallest editor window";
    // The opening size is not the lower limit: the window can still be shrunk below 600 by 400.
    EXPECT_EQ(window->minimumSize(), QSize(400, 300));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Comp — Acme"));

    controller->show(plugin);
    EXPECT_EQ(controller->window(plugin), window) << "the open window is brought forward";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !snapshots.empty(); }, 10000));

    // Closing the window itself keeps the editor for later, whereas closeWindow() further down
    // drops both.
    window->close();
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_TRUE(controller->keepsEditor(plugin));
    controller->show(plugin);
    EXPECT_EQ(provider->requests, 1) << "a closed window reopens around the same editor";
    ASSERT_NE(controller->window(plugin), nullptr);
    EXPECT_EQ(controller->window(plugin)->size(), QSize(600, 400));
    controller->closeWindow(plugin);
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_FALSE(controller->keepsEditor(plugin));
}

TEST_F(PluginWindowControllerTest, AWindowClosedBeforeTheSnapshotStillHasItsEditorCaptured)
{
    controller->show(plugin);
    provider->answer(QSize(300, 200));
    controller->window(plugin)->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !snapshots.empty(); }, 10000));
    EXPECT_EQ(snapshots, std::vector<QUuid>{plugin});

    // Removed before the delay ran out: its editor is gone, so nothing is captured.
    snapshots.clear();
    controller->show(plugin);
    controller->closeWindow(plugin);
    // An absence can't be polled for, so this sits out the full delay with 300 ms to spare.
    QTest::qWait(PluginWindowController::snapshotDelayMs + 300);
    EXPECT_TRUE(snapshots.empty());
}

TEST_F(PluginWindowControllerTest, ALargeEditorSetsTheWindowSize)
{
    controller->show(plugin);
    provider->answer(QSize(800, 350));
    ASSERT_NE(controller->window(plugin), nullptr);
    // Width and height are raised separately: 800 exceeds 600 and stays, 350 falls short of 400
    // and becomes 400.
    EXPECT_EQ(controller->window(plugin)->size(), QSize(800, 400));
}

TEST_F(PluginWindowControllerTest, AnAnswerForARemovedOrClosedPluginOpensNothing)
{
    controller->show(plugin);
    controller->closeWindow(plugin); // removed while its editor loads
    loaded.clear();
    provider->answer(QSize(300, 200));
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_FALSE(controller->keepsEditor(plugin));

    // Asked again after the removal: a fresh request, and a plug-in gone meanwhile opens nothing.
    controller->show(plugin);
    EXPECT_EQ(provider->requests, 2);
    // This request was not cancelled, so what turns the editor away here is the plug-in no longer
    // being loaded.
    provider->answer(QSize(300, 200));
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PluginWindowControllerTest, APluginWithoutAnEditorIsToldAndTakesNoSnapshot)
{
    controller->show(plugin);
    provider->answer(std::nullopt);
    EXPECT_EQ(alerts, std::vector<QString>{QStringLiteral("Comp")});
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_FALSE(controller->isPending(plugin));
    controller->show(plugin);
    EXPECT_EQ(provider->requests, 2) << "nothing was kept, so the plug-in is asked again";
    // A snapshot is only ever taken of an open window's editor, and none opened.
    EXPECT_EQ(controller->window(plugin), nullptr);
    EXPECT_TRUE(snapshots.empty());
}

TEST_F(PluginWindowControllerTest, KeptEditorsOfPluginsThatLeftAreDroppedAtTheNextEditor)
{
    controller->show(plugin);
    provider->answer(QSize(300, 200));
    controller->window(plugin)->close();
    // The controller isn't told, so the kept editor goes only once it checks its kept ones against
    // isLoaded.
    loaded.erase(plugin); // left the chain without the interface (a preset change)
    const QUuid other = QUuid::createUuid();
    loaded.insert(other);
    controller->show(other);
    provider->answer(QSize(300, 200));
    EXPECT_FALSE(controller->keepsEditor(plugin));
    EXPECT_TRUE(controller->keepsEditor(other));
}

} // namespace
} // namespace qv
