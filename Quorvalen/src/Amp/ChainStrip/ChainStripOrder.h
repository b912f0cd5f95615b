#pragma once

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <set>
#include <string>
#include <vector>

namespace qv::ChainStripOrder {

// The chain entries the strip shows as tiles, in chain order: switched-on pedals and loaded plug-ins.
// The amplifier, the cabinet, switched-off pedals and entries of plug-ins no longer loaded show nothing.
std::vector<std::string> shownEntries(const PedalChain::Order& order, const std::set<std::string>& switchedOn,
                                      const std::set<std::string>& loadedPlugins);

} // namespace qv::ChainStripOrder
