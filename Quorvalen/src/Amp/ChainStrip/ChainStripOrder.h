#pragma once

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::ChainStripOrder {

// The chain entries the strip shows as tiles, in chain order: switched-on pedals and loaded plug-ins.
// The amplifier, the cabinet, switched-off pedals and entries of plug-ins no longer loaded show nothing.
std::vector<std::string> shownEntries(const PedalChain::Order& order, const std::set<std::string>& switchedOn,
                                      const std::set<std::string>& loadedPlugins);

// The order while the tile `dragged` is held with its centre at (x, y) in the frames' coordinates.
// Only shown tiles are drop targets: the dragged entry goes before the first other tile that lies below
// the centre or on its row with its middle right of it; with none, just after the last shown tile.
// When that is the tile's own visible place the order is returned unchanged, so the signal chain never
// changes (across the amplifier, say) while the strip looks the same; hidden entries keep their places.
PedalChain::Order dragOrder(const std::string& dragged,
                            const std::map<std::string, PedalChain::SlotFrame>& frames,
                            const std::vector<std::string>& shown, const PedalChain::Order& order, double x,
                            double y);

// The order after moving `entry` one tile earlier (step < 0) or later among the shown tiles, for the
// tiles' accessibility actions; none when it cannot move (first or last tile, or a pedal that would
// have to pass the cabinet). Like a drag, it never moves an entry without a visible change.
std::optional<PedalChain::Order> stepOrder(const std::string& entry, int step,
                                           const std::vector<std::string>& shown,
                                           const PedalChain::Order& order);

} // namespace qv::ChainStripOrder
