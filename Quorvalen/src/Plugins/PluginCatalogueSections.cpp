/*
 * Groups and searches the list of available plug-ins for the catalogue, and answers the rack's
 * questions about the plug-ins that are loaded. The functions keep no state and work from the
 * lists passed in. The URI ties a loaded plug-in to its catalogue entry, and the codes and the
 * maker are both found through that one lookup, each with its own fallback when there is no entry.
 */
#include "Plugins/PluginCatalogueSections.h"

#include <QCollator>

#include <algorithm>

namespace qv {

namespace {

QCollator caseInsensitiveCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool matchesSearch(const PluginDescription& plugin, const QString& search)
{
    return search.isEmpty() || QString::fromStdString(plugin.name).contains(search, Qt::CaseInsensitive)
           || QString::fromStdString(plugin.maker).contains(search, Qt::CaseInsensitive);
}

std::vector<CatalogueSection> catalogueSections(const std::vector<PluginDescription>& plugins)
{
    std::vector<CatalogueSection> sections;
    for (const auto& plugin : plugins) {
        const auto maker = QString::fromStdString(plugin.maker);
        // Makers are matched exactly here but sorted without regard to case below: "Acme" and
        // "acme" stay two sections, side by side, in the order in which they first appeared.
        auto section = std::find_if(sections.begin(), sections.end(), [&](const CatalogueSection& candidate) {
            return candidate.maker == maker;
        });
        // The iterator returned by the insertion is the one to use from here on, since growing the
        // vector may move its storage.
        if (section == sections.end())
            section = sections.insert(sections.end(), CatalogueSection{maker, {}});
        section->plugins.push_back(plugin);
    }
    const QCollator collator = caseInsensitiveCollator();
    for (auto& section : sections) {
        std::stable_sort(
            section.plugins.begin(), section.plugins.end(),
            [&](const PluginDescription& a, const PluginDescription& b) {
                return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
            });
    }
    std::stable_sort(sections.begin(), sections.end(),
                     [&](const CatalogueSection& a, const CatalogueSection& b) {
                         return collator.compare(a.maker, b.maker) < 0;
                     });
    return sections;
}

bool isInChain(const PluginDescription& plugin, const std::vector<LoadedPlugin>& loaded)
{
    // The codes derive from the URI alone, so one URI is one component.
    return std::any_of(loaded.begin(), loaded.end(),
                       [&](const LoadedPlugin& candidate) { return candidate.uri == plugin.uri; });
}

const PluginDescription* describe(const LoadedPlugin& plugin, const std::vector<PluginDescription>& available)
{
    const auto found =
        std::find_if(available.begin(), available.end(),
                     [&](const PluginDescription& description) { return description.uri == plugin.uri; });
    // The pointer leads into `available`, so it holds just as long as that vector is neither
    // changed nor destroyed.
    return found == available.end() ? nullptr : &*found;
}

PluginCodes componentCodes(const LoadedPlugin& plugin, const std::vector<PluginDescription>& available)
{
    const auto* description = describe(plugin, available);
    return description ? description->codes : pluginCodes(plugin.uri, false);
}

QString makerOf(const LoadedPlugin& plugin, const std::vector<PluginDescription>& available)
{
    const auto* description = describe(plugin, available);
    return description ? QString::fromStdString(description->maker) : QString();
}

std::pair<int, int> rackCounts(const std::vector<LoadedPlugin>& loaded)
{
    const auto active = std::count_if(loaded.begin(), loaded.end(),
                                      [](const LoadedPlugin& plugin) { return !plugin.bypass; });
    return {static_cast<int>(active), static_cast<int>(loaded.size())};
}

RackMoves rackMoves(int position, int count)
{
    RackMoves moves;
    if (position > 0)
        moves.up = std::pair{position, position - 1};
    // The target is a gap counted while the module is still in place, so moving down by one skips
    // the module's own gap. With 3 modules, position 1 gives up (1, 0) and down (1, 3), while
    // position 0 gives no up and down (0, 2).
    if (position + 1 < count)
        moves.down = std::pair{position, position + 2};
    return moves;
}

} // namespace qv
