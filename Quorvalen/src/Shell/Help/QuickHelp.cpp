#include "Shell/Help/QuickHelp.h"

#include <algorithm>

namespace qv {

QuickHelp& QuickHelp::shared()
{
    static QuickHelp help;
    return help;
}

void QuickHelp::hoverChanged(bool entered, const QString& topic)
{
    if (!panelShown_)
        return;
    std::erase(hovered_, topic);
    if (entered)
        hovered_.push_back(topic);
    if (hovered_.empty() || hovered_.back() == shownTopic_)
        return;
    shownTopic_ = hovered_.back();
    emit shownTopicChanged(shownTopic_);
}

void QuickHelp::setPanelShown(bool shown)
{
    panelShown_ = shown;
    // A closed panel forgets where the pointer was; the shown topic stays.
    if (!shown)
        hovered_.clear();
}

} // namespace qv
