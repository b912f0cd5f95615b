/*
 * Maps tabs to their fixed strings through one table and reads raw values back by searching that
 * same table.
 */
#include "Shell/Navigation/AppTab.h"

namespace qv {

const AppTabInfo& appTabInfo(AppTab tab)
{
    // Rows must follow the enum's order, because the tab's number is the index: AppTab::amp is 2
    // and finds "amp".
    static const std::array<AppTabInfo, 5> table = {{
        {"scales", "gammes", "nav.scales", "guide.start.tabs.scales"},
        {"tuner", "accordeur", "nav.tuner", "guide.start.tabs.tuner"},
        {"amp", "ampli", "nav.amp", "guide.start.tabs.amp"},
        {"transcription", "partitions", "nav.transcription", "guide.start.tabs.partitions"},
        {"backing", "backtrack", "nav.backing", "guide.start.tabs.backing"},
    }};
    return table[static_cast<std::size_t>(tab)];
}

std::optional<AppTab> appTabFromRawValue(std::string_view rawValue)
{
    for (const AppTab tab : allAppTabs) {
        if (appTabInfo(tab).rawValue == rawValue)
            return tab;
    }
    return std::nullopt;
}

} // namespace qv
