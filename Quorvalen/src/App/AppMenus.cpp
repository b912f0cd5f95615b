// The application's own menu commands.
#include "App/MainWindow/ContentView.h"
#include "App/MainWindow/MainWindow.h"
#include "App/Menus/MenuCommands.h"
#include "App/QuorvalenApp.h"
#include "Help/HelpNavigation.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Help/ExternalLink.h"
#include "Shell/Help/ProductSite.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/Windows/WindowManager.h"

#include <QApplication>
#include <QUrl>

namespace qv {

// Gathers one handler per command and gives the finished set to MenuCommands. Most handlers
// capture `this`, so they must not run once the application object is gone.
void QuorvalenApp::makeMenuCommands()
{
    // The returned handler keeps `id` as a bare pointer and reads it only when the command runs.
    // The string literals passed below last as long as the program; a temporary buffer would
    // dangle.
    const auto open = [this](const char* id) {
        return [this, id] { windows_->openWindow(QString::fromLatin1(id)); };
    };
    AppCommandHandlers handlers;
    handlers.showAbout = open("about");
    handlers.showSettings = open("settings");
    handlers.quit = [this] { requestQuit(); };
    handlers.showHelp = open("help");
    handlers.toggleQuickHelp = [this] {
        // A panel the desktop minimised anyway is shown again, not closed unseen.
        if (QWidget* panel = windows_->window(QStringLiteral("quick-help"));
            panel != nullptr && panel->isVisible() && !panel->isMinimized())
            panel->close();
        else
            windows_->openWindow(QStringLiteral("quick-help"));
    };
    // The section is set before the window is opened, so the shared navigation already holds it
    // when the help window appears.
    handlers.showShortcutsHelp = [this] {
        HelpNavigation::shared().setSection(HelpSection::shortcuts);
        windows_->openWindow(QStringLiteral("help"));
    };
    handlers.openWebsite = [] {
        ExternalLink::open(QUrl(QString::fromLatin1(ProductSite::home)), QApplication::activeWindow());
    };
    handlers.openBugReport = [] {
        ExternalLink::open(QUrl(QString::fromLatin1(ProductSite::supportContact)),
                           QApplication::activeWindow());
    };
    handlers.navigate = [](AppTab tab) { Navigator::shared().requestTab(tab); };
    // The cast gives null when another kind of window, or none, is active, and the command then
    // does nothing.
    handlers.toggleSidebar = [] {
        if (auto* main = qobject_cast<MainWindow*>(QApplication::activeWindow()))
            main->content()->toggleSidebar();
    };
    handlers.openPedalWindow = open("pedalboard-window");
    handlers.openPluginsWindow = open("plugins-window");
    // The handlers are moved away here, so each must be set before this point. The active window
    // is passed as a function, to be looked up when asked for.
    commands_ = new MenuCommands(
        std::move(handlers), FocusedValuesRegistry::shared(), [] { return QApplication::activeWindow(); },
        this);
}

} // namespace qv
