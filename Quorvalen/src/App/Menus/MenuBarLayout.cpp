/*
 * Lays out the shared actions of MenuCommands as the menus of one window's menu bar. populate can
 * run once for each window: the menus are new each time, the actions in them are the same objects,
 * so a change made by refresh shows in every bar.
 */
#include "App/Menus/MenuCommands.h"
#include "App/Menus/Mnemonics.h"
#include "Shell/Localization/Localizer.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qv {

void MenuCommands::populate(QMenuBar* menuBar)
{
    // An empty optional in the list stands for a separator.
    const auto add = [this](QMenu* menu, std::initializer_list<std::optional<MenuCommand>> commands) {
        for (const auto& command : commands) {
            if (command)
                menu->addAction(action(*command));
            else
                menu->addSeparator();
        }
        // Brings the items up to date just before the user sees them.
        connect(menu, &QMenu::aboutToShow, this, &MenuCommands::refresh);
        // Kept so that refresh can mark the menu again; the QPointer turns null when the menu is
        // destroyed with its window.
        menus_.emplace_back(menu);
        Mnemonics::assign(*menu);
    };
    add(menuBar->addMenu(localized("menu.title.app")),
        {MenuCommand::about, std::nullopt, MenuCommand::settings, std::nullopt, MenuCommand::quit});
    add(menuBar->addMenu(localized("menu.title.file")),
        {MenuCommand::newDocument, MenuCommand::open, MenuCommand::importScore, std::nullopt,
         MenuCommand::save, MenuCommand::exportScore});
    add(menuBar->addMenu(localized("menu.title.edit")),
        {MenuCommand::undo, MenuCommand::redo, std::nullopt, MenuCommand::cut, MenuCommand::copy,
         MenuCommand::paste, std::nullopt, MenuCommand::deleteSelection, std::nullopt,
         MenuCommand::selectAll});
    add(menuBar->addMenu(localized("commands.menu.note")), {MenuCommand::moveLeft, MenuCommand::moveRight});
    add(menuBar->addMenu(localized("menu.title.view")),
        {MenuCommand::navigateScales, MenuCommand::navigateTuner, MenuCommand::navigateAmp,
         MenuCommand::navigateTranscription, MenuCommand::navigateBacking, MenuCommand::toggleSidebar,
         MenuCommand::pedalWindow, MenuCommand::pluginsWindow});
    add(menuBar->addMenu(localized("menu.title.help")),
        {MenuCommand::help, MenuCommand::quickHelp, std::nullopt, MenuCommand::shortcutsHelp, std::nullopt,
         MenuCommand::website, MenuCommand::bugReport});
    // Comes last because the titles share one set of taken letters, separate from the set of each
    // menu.
    Mnemonics::assign(*menuBar);
}

void MenuCommands::giveMenuBar(QWidget& window)
{
    QLayout* layout = window.layout();
    // A window without a layout, or with a menu bar already set, is left as it is, so a second
    // call adds nothing.
    if (layout == nullptr || layout->menuBar() != nullptr)
        return;
    auto* menuBar = new QMenuBar(&window);
    populate(menuBar);
    layout->setMenuBar(menuBar);
}

} // namespace qv
