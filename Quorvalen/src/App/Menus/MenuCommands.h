#pragma once

#include "Shell/Menus/FocusedValues.h"
#include "Shell/Navigation/AppTab.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qv {

class FocusedValuesRegistry;

// What the application's own menu items do; wired by the application.
struct AppCommandHandlers {
    std::function<void()> showAbout;
    std::function<void()> showSettings;
    std::function<void()> quit;
    std::function<void()> showHelp;
    std::function<void()> toggleQuickHelp;
    std::function<void()> showShortcutsHelp;
    std::function<void()> openWebsite;
    std::function<void()> openBugReport;
    std::function<void(AppTab)> navigate;
    std::function<void()> toggleSidebar;
    std::function<void()> openPedalWindow;
    std::function<void()> openPluginsWindow;
};

enum class MenuCommand {
    about,
    settings,
    quit,
    newDocument,
    open,
    importScore,
    save,
    exportScore,
    undo,
    redo,
    cut,
    copy,
    paste,
    deleteSelection,
    selectAll,
    moveLeft,
    moveRight,
    navigateScales,
    navigateTuner,
    navigateAmp,
    navigateTranscription,
    navigateBacking,
    toggleSidebar,
    pedalWindow,
    pluginsWindow,
    help,
    quickHelp,
    shortcutsHelp,
    website,
    bugReport,
};

// The menu bar's commands. The application's own items are always enabled; the
// document items follow what the active window publishes (FocusedValues): an item
// whose value or action is absent is disabled, except Cut, Copy, Paste and Select
// All, which then act on the focused text field. One set of actions serves every
// window's menu bar, with application-wide shortcuts.
// [main thread]
class MenuCommands : public QObject {
    Q_OBJECT

public:
    using ActiveWindow = std::function<QWidget*()>;

    MenuCommands(AppCommandHandlers handlers, FocusedValuesRegistry& registry, ActiveWindow activeWindow,
                 QObject* parent = nullptr);

    // Adds the application, File, Edit, View and Help menus to a window's menu bar,
    // with keyboard mnemonics.
    void populate(QMenuBar* menuBar);
    // Puts the same menus at the top of a document window laid out by a layout: the desktop
    // has no menu bar of its own, and choosing from another window's menus would make that
    // window the active one, so the document's own items could never be reached.
    void giveMenuBar(QWidget& window);
    // Reads the active window's values again and updates the items (keeping the
    // mnemonics of the menus populated).
    void refresh();

    QAction* action(MenuCommand command) const { return actions_.at(command); }

private:
    QAction* make(MenuCommand command, std::string_view key, const QKeySequence& shortcut,
                  std::function<void()> run);
    void makeApplicationActions();
    void makeDocumentActions();
    void makeEditActions();
    FocusedValues current() const;

    AppCommandHandlers handlers_;
    FocusedValuesRegistry& registry_;
    ActiveWindow activeWindow_;
    std::map<MenuCommand, QAction*> actions_;
    std::vector<QPointer<QMenu>> menus_;
};

} // namespace qv
