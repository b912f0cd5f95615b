/*
 * Lists the installed LV2 plug-ins that have both audio inputs and audio outputs, sorted by name.
 * Each one gets three 32-bit codes derived from its URI and from whether it takes atom input, so
 * the same plug-in has the same codes on every run.
 */
#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"

#include "PluginPorts.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <QString>

#include <lilv/lilv.h>

#include <algorithm>

namespace qv {

namespace {

// The 32-bit FNV-1a hash, its product wrapping modulo 2^32. Unlike std::hash its result is fixed
// by the algorithm; two texts may still share one.
std::uint32_t fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The part between "://" and the next slash, or all the rest without a slash, as substr() cuts the
// oversized count. Without "://" it is the part before the first colon: "urn:maker:gain" gives
// "urn".
std::string_view authority(std::string_view uri)
{
    const auto scheme = uri.find("://");
    if (scheme == std::string_view::npos)
        return uri.substr(0, uri.find(':'));
    const auto start = scheme + 3;
    return uri.substr(start, uri.find('/', start) - start);
}

// Composing first makes an accented letter compare equal whether it came as one character or as
// two.
std::string lowered(const std::string& text)
{
    return QString::fromStdString(text).normalized(QString::NormalizationForm_C).toLower().toStdString();
}

} // namespace

// The first character lands in the highest byte: "aufx" gives 0x61756678. The array size of 5
// counts the closing zero.
std::uint32_t fourCharacterCode(const char (&text)[5])
{
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    return code;
}

PluginCodes pluginCodes(const std::string& uri, bool isMusicEffect)
{
    return {isMusicEffect ? fourCharacterCode("aumf") : fourCharacterCode("aufx"), fnv1a(uri),
            fnv1a(authority(uri))};
}

std::vector<PluginDescription> listEffectPlugins(const PluginWorld& world, const ListingProgress& progress)
{
    std::vector<PluginDescription> effects, musicEffects;
    PortClasses classes(world.world());
    const LilvPlugins* plugins = lilv_world_get_all_plugins(world.world());
    const std::size_t total = lilv_plugins_size(plugins);
    std::size_t done = 0;
    LILV_FOREACH(plugins, i, plugins)
    {
        // Reported before the checks, so skipped plug-ins count too: with 3 plug-ins the calls
        // pass 0, 1 and 2.
        if (progress)
            progress(done++, total);
        const LilvPlugin* plugin = lilv_plugins_get(plugins, i);
        if (!lilv_plugin_verify(plugin))
            continue;
        const auto counts = countPorts(plugin, classes);
        if (counts.audioInputs == 0 || counts.audioOutputs == 0)
            continue;
        PluginDescription description;
        description.uri = lilv_node_as_uri(lilv_plugin_get_uri(plugin));
        // The name and author nodes belong to the caller and are freed once copied; the URI node
        // stays lilv's.
        LilvNode* name = lilv_plugin_get_name(plugin);
        description.name = name ? lilv_node_as_string(name) : description.uri;
        lilv_node_free(name);
        LilvNode* author = lilv_plugin_get_author_name(plugin);
        description.maker = author ? lilv_node_as_string(author) : "";
        lilv_node_free(author);
        description.audioInputs = counts.audioInputs;
        description.audioOutputs = counts.audioOutputs;
        description.isMusicEffect = counts.atomInputs > 0;
        description.codes = pluginCodes(description.uri, description.isMusicEffect);
        (description.isMusicEffect ? musicEffects : effects).push_back(std::move(description));
    }
    effects.insert(effects.end(), std::make_move_iterator(musicEffects.begin()),
                   std::make_move_iterator(musicEffects.end()));
    // Being stable, the sort keeps plain effects ahead of music effects of the same name.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const auto& a, const auto& b) { return lowered(a.name) < lowered(b.name); });
    return effects;
}

} // namespace qv
