/*
 * Checks which menu items are enabled, what they are called and what they act on. Windows and tabs
 * publish their values in a registry, and the commands look up those of the window that the
 * fixture names as active. A test publishes values, sets that window, refreshes the commands, then
 * reads or triggers actions and looks at counters filled by the callbacks. Further tests cover a
 * focused text field, which takes the clipboard items before the score does, a modal sheet, which
 * blocks the window under it, and the menus' order and shortcuts.
 */
#include "App/Menus/MenuCommands.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qv {
namespace {

// The commands are declared last and so destroyed first, while the registry and the windows they
// refer to still exist.
class MenuCommandsTest : public ::testing::Test {
protected:
    MenuCommandsTest()
    {
        AppCommandHandlers handlers;
        handlers.navigate = [this](AppTab tab) { navigated.push_back(tab); };
        handlers.showAbout = [this] { ++aboutShown; };
        // The function reads the member whenever it is called, so a test changes the front window
        // just by assigning active. No window has to be shown or activated for that.
        commands = std::make_unique<MenuCommands>(std::move(handlers), registry, [this] { return active; });
    }
    // Reads the state the action has now. After a change of active, call refresh() first, or the
    // answer may belong to the window before.
    bool enabled(MenuCommand command) const { return commands->action(command)->isEnabled(); }
    void trigger(MenuCommand command) { commands->action(command)->trigger(); }

    FocusedValuesRegistry registry;
    QWidget editorWindow;
    QWidget settingsWindow;
    // Starts at a window that publishes nothing, so document items are off until a test points
    // this elsewhere.
    QWidget* active = &settingsWindow;
    std::vector<AppTab> navigated;
    int aboutShown = 0;
    std::unique_ptr<MenuCommands> commands;
};

TEST_F(MenuCommandsTest, WindowWithoutValuesDisablesDocumentItemsOnly)
{
    // Nothing has been published, so items that need a score, a file or a selection have nothing
    // to act on. The clipboard items further down stay on because a focused text field can take
    // them.
    for (const MenuCommand command :
         {MenuCommand::save, MenuCommand::undo, MenuCommand::redo, MenuCommand::deleteSelection,
          MenuCommand::newDocument, MenuCommand::open, MenuCommand::importScore, MenuCommand::exportScore,
          MenuCommand::moveLeft})
        EXPECT_FALSE(enabled(command)) << static_cast<int>(command);
    for (const MenuCommand command :
         {MenuCommand::cut, MenuCommand::copy, MenuCommand::paste, MenuCommand::selectAll, MenuCommand::about,
          MenuCommand::help, MenuCommand::navigateAmp})
        EXPECT_TRUE(enabled(command)) << static_cast<int>(command);
    // The plain title used while no window supplies one of its own.
    EXPECT_EQ(commands->action(MenuCommand::newDocument)->text().toStdString(), "New");
}

TEST_F(MenuCommandsTest, ItemsFollowTheActiveWindowsValues)
{
    int saved = 0, nudged = 0, exported = 0, created = 0;
    ScoreEditingActions editing;
    // Save is on through this flag and its callback. Undo gets neither, so it must stay off for
    // the same window.
    editing.hasUnsavedChanges = true;
    editing.save = [&] { ++saved; };
    editing.hasSelection = true;
    editing.nudge = [&](int step) { nudged += step; };
    ScoreFileActions files;
    // An empty lambda still counts as a callback, so Open is on. Import is left unset and must be
    // off.
    files.open = [] {};
    files.exportScore = [&] { ++exported; };
    registry.publish(&editorWindow,
                     {editing, NewDocumentAction{QStringLiteral("New Score"), [&] { ++created; }}, files});

    EXPECT_FALSE(enabled(MenuCommand::save)); // the settings window is in front
    active = &editorWindow;
    // Assigning the pointer tells the commands nothing, so they have to be refreshed before the
    // items are read.
    commands->refresh();
    EXPECT_TRUE(enabled(MenuCommand::save));
    EXPECT_FALSE(enabled(MenuCommand::undo));
    EXPECT_TRUE(enabled(MenuCommand::open));
    EXPECT_FALSE(enabled(MenuCommand::importScore));
    EXPECT_EQ(commands->action(MenuCommand::newDocument)->text(), QStringLiteral("New Score"));
    trigger(MenuCommand::save);
    trigger(MenuCommand::moveRight);
    trigger(MenuCommand::moveLeft);
    trigger(MenuCommand::moveLeft);
    trigger(MenuCommand::exportScore);
    trigger(MenuCommand::newDocument);
    EXPECT_EQ(saved, 1);
    // One step right and two left: 1 - 1 - 1 = -1.
    EXPECT_EQ(nudged, -1);
    EXPECT_EQ(exported, 1);
    EXPECT_EQ(created, 1);

    registry.withdraw(&editorWindow);
    // No refresh() in between: withdrawing the values must reach the items through the registry
    // itself.
    EXPECT_FALSE(enabled(MenuCommand::save));
}

// Tabs of one window publish when shown and withdraw when hidden; Qt may show the new tab
// before it hides the old one, or the other way round.
TEST_F(MenuCommandsTest, EachTabOfAWindowLeavesTheItemsAsTheTabInFrontPublishedThem)
{
    QWidget* scoresTab = new QWidget(&editorWindow);
    QWidget* backingTab = new QWidget(&editorWindow);
    // No editing actions here, only a title for New and file actions. The title shows whose values
    // are in force.
    const auto values = [](const char* title) {
        return FocusedValues{std::nullopt, NewDocumentAction{QString::fromLatin1(title), [] {}},
                             ScoreFileActions{[] {}, [] {}, {}}};
    };
    // With hideFirst false, both tabs are in the registry for a moment and the one published last
    // must win. With it true, there is a moment with no values at all. The items must end up the
    // same either way.
    const auto show = [&](QWidget* shown, QWidget* hidden, bool hideFirst) {
        if (hideFirst)
            registry.withdraw(hidden);
        registry.publish(shown, values(shown == scoresTab ? "New Score" : "New Song"));
        if (!hideFirst)
            registry.withdraw(hidden);
    };
    // The active widget is the window, while the values come from its child tabs, so the lookup
    // has to find what a child has published.
    active = &editorWindow;
    registry.publish(scoresTab, values("New Score"));
    for (const bool hideFirst : {false, true, false, true}) {
        show(backingTab, scoresTab, hideFirst);
        commands->refresh();
        EXPECT_EQ(commands->action(MenuCommand::newDocument)->text(), QStringLiteral("New Song"))
            << hideFirst;
        // The way back uses the opposite order, so each pass covers both: with false, backing is
        // published before scores is withdrawn, then backing is withdrawn before scores is
        // published again.
        show(scoresTab, backingTab, !hideFirst);
        commands->refresh();
        EXPECT_TRUE(enabled(MenuCommand::newDocument)) << hideFirst;
        EXPECT_TRUE(enabled(MenuCommand::open)) << hideFirst;
        EXPECT_TRUE(enabled(MenuCommand::importScore)) << hideFirst;
        EXPECT_EQ(commands->action(MenuCommand::newDocument)->text(), QStringLiteral("New Score"))
            << hideFirst;
    }
    // The tab is deleted without being withdrawn. The backing tab was withdrawn in the last pass,
    // so nothing may be left for this window.
    delete scoresTab;
    commands->refresh();
    EXPECT_FALSE(enabled(MenuCommand::newDocument)) << "a deleted tab's values go with it";
}

TEST_F(MenuCommandsTest, PasteboardItemsFallBackToTheFocusedTextField)
{
    QLineEdit field;
    field.setText(QStringLiteral("dorian"));
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::setActiveWindow(&field);
    // The fallback works on the focus widget, so without focus the checks below would say nothing
    // about it.
    ASSERT_EQ(QApplication::focusWidget(), &field);
    active = &field;
    trigger(MenuCommand::selectAll);
    // No values are published for this window, so the selection can only come from the field
    // itself.
    EXPECT_EQ(field.selectedText(), QStringLiteral("dorian"));
}

TEST_F(MenuCommandsTest, ApplicationItemsNavigateAndHaveTheirShortcuts)
{
    trigger(MenuCommand::navigateAmp);
    trigger(MenuCommand::navigateBacking);
    trigger(MenuCommand::about);
    EXPECT_EQ(navigated, (std::vector<AppTab>{AppTab::amp, AppTab::backing}));
    EXPECT_EQ(aboutShown, 1);
    // The order of the triggers must be kept, as each one is appended to the list.
    EXPECT_EQ(commands->action(MenuCommand::navigateScales)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_EQ(commands->action(MenuCommand::navigateBacking)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+5")));
    EXPECT_EQ(commands->action(MenuCommand::pedalWindow)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    // The sidebar's key must be one an AZERTY keyboard can type: ` is a dead key there.
    EXPECT_EQ(commands->action(MenuCommand::toggleSidebar)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+@")),
                                   QKeySequence(QStringLiteral("Ctrl+`"))}));
    QMenuBar bar;
    commands->populate(&bar);
    EXPECT_EQ(bar.actions().size(), 6);
    // A menu's items in order, a divider standing as none.
    const auto expectItems = [&](int menuIndex, const std::vector<std::optional<MenuCommand>>& expected) {
        const QMenu* menu = bar.actions()[menuIndex]->menu();
        ASSERT_NE(menu, nullptr);
        // The sizes must agree before the loop, which indexes both lists by the same number.
        ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(expected.size())) << menuIndex;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QAction* item = menu->actions()[static_cast<qsizetype>(i)];
            if (expected[i])
                EXPECT_EQ(item, commands->action(*expected[i])) << menuIndex << ":" << i;
            else
                EXPECT_TRUE(item->isSeparator()) << menuIndex << ":" << i;
        }
    };
    // The Edit menu: undo and redo, the clipboard, then Delete and Select All each on its own.
    expectItems(2, {MenuCommand::undo, MenuCommand::redo, std::nullopt, MenuCommand::cut, MenuCommand::copy,
                    MenuCommand::paste, std::nullopt, MenuCommand::deleteSelection, std::nullopt,
                    MenuCommand::selectAll});
    // The View menu: the tabs, the sidebar, then the two windows with no divider before them.
    expectItems(4, {MenuCommand::navigateScales, MenuCommand::navigateTuner, MenuCommand::navigateAmp,
                    MenuCommand::navigateTranscription, MenuCommand::navigateBacking,
                    MenuCommand::toggleSidebar, MenuCommand::pedalWindow, MenuCommand::pluginsWindow});
}

// The strings sheet of a new score (window-modal) is answered before the score can change,
// even when the window manager hands the keyboard to the editor behind it.
TEST_F(MenuCommandsTest, AWindowUnderItsSheetTakesNoCommands)
{
    QWidget window;
    int pasted = 0, undone = 0;
    ScoreEditingActions editing;
    // Paste and undo are both offered, so only the sheet can be what holds them back below.
    editing.canPaste = true;
    editing.paste = [&] { ++pasted; };
    editing.canUndo = true;
    editing.undo = [&] { ++undone; };
    registry.publish(&window, {editing, std::nullopt, std::nullopt});
    active = &window;
    window.show();
    // Qt::Dialog makes it a window of its own although it has a parent, and the parent is what a
    // window-modal sheet blocks.
    auto* sheet = new QWidget(&window, Qt::Dialog);
    // Set before the sheet is shown, since Qt does not apply a change of modality to a window that
    // is already visible.
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    commands->refresh();

    EXPECT_FALSE(enabled(MenuCommand::undo));
    trigger(MenuCommand::paste);
    trigger(MenuCommand::undo);
    // For paste the test asks only that its callback stays uncalled. Undo must be disabled as
    // well.
    EXPECT_EQ(pasted + undone, 0);
    // A window-modal sheet of another window leaves this one free.
    QWidget other;
    other.show();
    // A new parent hides the widget, hence the second show(). The other window now owns the sheet
    // and is the one it blocks.
    sheet->setParent(&other, Qt::Dialog);
    sheet->show();
    commands->refresh();
    EXPECT_TRUE(enabled(MenuCommand::undo));
    sheet->close();
    trigger(MenuCommand::paste);
    EXPECT_EQ(pasted, 1);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// A text field of an editor window has the focus: the clipboard items and Delete act on
// its text, not on the notes of the window's score.
TEST_F(MenuCommandsTest, AFocusedTextFieldWinsOverTheWindowsNotes)
{
    // Two possible targets share one window: the field's text and the published notes. Each
    // callback counts its calls, so a command that went to the wrong one shows up.
    QWidget window;
    auto* field = new QLineEdit(&window);
    field->setText(QStringLiteral("dorian"));
    int selectedAll = 0, deleted = 0, copied = 0;
    ScoreEditingActions editing;
    editing.hasSelection = true;
    editing.selectAll = [&] { ++selectedAll; };
    editing.deleteSelection = [&] { ++deleted; };
    editing.copySelection = [&] { ++copied; };
    registry.publish(&window, {editing, std::nullopt, std::nullopt});
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // The window is active in both halves of the test, and only the focus decides the target, so
    // it has to be certain here.
    ASSERT_EQ(QApplication::focusWidget(), field);
    active = &window;
    commands->refresh();

    trigger(MenuCommand::selectAll);
    EXPECT_EQ(field->selectedText(), QStringLiteral("dorian"));
    // Select All has marked the whole text. Copy leaves it in place and Delete then empties the
    // field.
    trigger(MenuCommand::copy);
    trigger(MenuCommand::deleteSelection);
    EXPECT_TRUE(field->text().isEmpty());
    // Up to here none of the three commands may have touched the notes.
    EXPECT_EQ(selectedAll + deleted + copied, 0);

    // With the focus off the field, the same items must go to the window's published actions.
    field->clearFocus();
    window.setFocus();
    trigger(MenuCommand::selectAll);
    trigger(MenuCommand::deleteSelection);
    EXPECT_EQ(selectedAll, 1);
    EXPECT_EQ(deleted, 1);
}

// A document window has menus of its own: choosing from them keeps it the active window, so
// its items act on its notes. A window given its menus twice keeps one menu bar.
TEST_F(MenuCommandsTest, ADocumentWindowsOwnMenusActOnItsNotes)
{
    QWidget window;
    // The layout is what holds the menu bar of a plain widget, and the bar is read back from it
    // below. The window owns the layout.
    new QVBoxLayout(&window);
    int deleted = 0;
    ScoreEditingActions editing;
    editing.hasSelection = true;
    editing.deleteSelection = [&] { ++deleted; };
    registry.publish(&window, {editing, std::nullopt, std::nullopt});
    commands->giveMenuBar(window);
    commands->giveMenuBar(window);
    ASSERT_EQ(window.findChildren<QMenuBar*>().size(), 1);
    QMenuBar* bar =
        window.layout()->menuBar() != nullptr ? qobject_cast<QMenuBar*>(window.layout()->menuBar()) : nullptr;
    ASSERT_NE(bar, nullptr);
    QMenu* edit = nullptr;
    // The menu is found by the action it contains, so neither its place nor its title matters
    // here.
    for (QAction* menu : bar->actions()) {
        if (menu->menu() != nullptr
            && menu->menu()->actions().contains(commands->action(MenuCommand::deleteSelection)))
            edit = menu->menu();
    }
    ASSERT_NE(edit, nullptr);
    active = &window;
    // Stands in for the user opening the menu. No refresh() follows the change of active, so the
    // items have to be brought up to date by this signal.
    emit edit->aboutToShow();
    ASSERT_TRUE(enabled(MenuCommand::deleteSelection));
    trigger(MenuCommand::deleteSelection);
    EXPECT_EQ(deleted, 1);
}

} // namespace
} // namespace qv
