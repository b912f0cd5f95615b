/*
 * Filters the chain down to the entries that get a tile, without changing their relative order.
 */
#include "Amp/ChainStrip/ChainStripOrder.h"

#include <algorithm>
#include <iterator>

namespace qv::ChainStripOrder {

std::vector<std::string> shownEntries(const PedalChain::Order& order, const std::set<std::string>& switchedOn,
                                      const std::set<std::string>& loadedPlugins)
{
    std::vector<std::string> shown;
    std::copy_if(order.begin(), order.end(), std::back_inserter(shown), [&](const std::string& entry) {
        // Plug-in tokens are looked up only among the loaded plug-ins, everything else only among
        // the switched-on pedals; an entry missing from its set is dropped.
        return PedalChain::isPluginToken(entry) ? loadedPlugins.count(entry) > 0
                                                : switchedOn.count(entry) > 0;
    });
    return shown;
}

} // namespace qv::ChainStripOrder
