#pragma once

#include "Pedalboard/LoadedPlugin.h"

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qv {

// One maker's plug-ins in the catalogue, in display order.
struct CatalogueSection {
    QString maker;
    std::vector<PluginDescription> plugins;
};

// Whether the plug-in's name, or failing that its maker, contains `search` (case-insensitive; the
// text is not trimmed). Every plug-in matches an empty search. [any thread]
bool matchesSearch(const PluginDescription& plugin, const QString& search);

// The plug-ins grouped by exact maker, the groups and the plug-ins inside each sorted by a
// case-insensitive comparison of the locale (equal names keep their order). [main thread]
std::vector<CatalogueSection> catalogueSections(const std::vector<PluginDescription>& plugins);

// Whether a plug-in of the same component is already in the chain: it cannot be loaded twice.
bool isInChain(const PluginDescription& plugin, const std::vector<LoadedPlugin>& loaded);

// The catalogue's description of a loaded plug-in, or null when it is no longer listed.
const PluginDescription* describe(const LoadedPlugin& plugin,
                                  const std::vector<PluginDescription>& available);
// The component codes and the maker of a loaded plug-in (codes from its URI when it is not listed).
PluginCodes componentCodes(const LoadedPlugin& plugin, const std::vector<PluginDescription>& available);
QString makerOf(const LoadedPlugin& plugin, const std::vector<PluginDescription>& available);

// Active (not bypassed) and total plug-ins of the rack header.
std::pair<int, int> rackCounts(const std::vector<LoadedPlugin>& loaded);

// The engine moves of a rack module at `position` among `count`: (from, to) with `to` counted
// before the move, none at the top (up) and at the bottom (down).
struct RackMoves {
    std::optional<std::pair<int, int>> up;
    std::optional<std::pair<int, int>> down;
};
RackMoves rackMoves(int position, int count);

} // namespace qv
