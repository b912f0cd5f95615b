/*
 * Builds a two-level menu of styles and their templates and returns it without showing it. The
 * styles are sorted through pointers, then each gets a submenu whose actions call one of the two
 * callbacks with the chosen item.
 */
#include "BackingScreen/BackingStyleMenu.h"

#include "BackingLibrary/CarnetEntries.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Arrangement/BackingStyle.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

#include <QMenu>

#include <algorithm>

namespace qv::BackingStyleMenu {

QMenu* make(const std::string& currentID, std::function<void(const BackingStyle&)> pickStyle,
            std::function<void(const BackingTemplate&)> pickTemplate, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);
    std::vector<const BackingStyle*> styles;
    // The actions keep these addresses, as they do those of the templates below, so both lists
    // must outlive the menu.
    for (const BackingStyle& style : BackingStyle::builtIn())
        styles.push_back(&style);
    const auto order = carnet::styleMenuOrder();
    // Each built-in id needs an entry in the order, because at() does not supply a default.
    std::ranges::stable_sort(styles, [&order](const BackingStyle* a, const BackingStyle* b) {
        return order.at(a->id) < order.at(b->id);
    });
    for (const BackingStyle* style : styles) {
        const QString name = carnet::styleName(style->id);
        const bool current = style->id == currentID;
        // Captures the callback by value, since the pick comes long after this function has
        // returned.
        const auto pick = [pickStyle, style] { pickStyle(*style); };
        QMenu* submenu = menu->addMenu(name);
        submenu->setToolTipsVisible(true);
        // The check sits on the submenu's own row in the parent menu; the entry inside carries a
        // second one.
        submenu->menuAction()->setCheckable(true);
        submenu->menuAction()->setChecked(current);
        QAction* keep = submenu->addAction(localized("backing.template.keepChart"), menu, pick);
        keep->setCheckable(true);
        keep->setChecked(current);
        std::vector<const BackingTemplate*> templates;
        for (const BackingTemplate& backingTemplate : BackingTemplate::all())
            if (backingTemplate.style == style->id)
                templates.push_back(&backingTemplate);
        // A style without templates ends here, with the keep entry alone and no empty section.
        if (templates.empty())
            continue;
        submenu->addSeparator();
        submenu->addSection(localized("backing.template.section"));
        for (const BackingTemplate* backingTemplate : templates) {
            QAction* item =
                submenu->addAction(carnet::templateTitle(*backingTemplate), menu,
                                   [pickTemplate, backingTemplate] { pickTemplate(*backingTemplate); });
            item->setToolTip(localized("backing.template.load.help"));
        }
    }
    return menu;
}

} // namespace qv::BackingStyleMenu
