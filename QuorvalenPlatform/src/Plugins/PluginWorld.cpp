/*
 * Owns the lilv world and looks plug-ins up in it by URI. A plug-in returned from here belongs to
 * the world and must not be used after it.
 */
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <lilv/lilv.h>

namespace qv {

PluginWorld::PluginWorld() : world_(lilv_world_new())
{
    lilv_world_load_all(world_);
}

PluginWorld::~PluginWorld()
{
    lilv_world_free(world_);
}

const LilvPlugin* PluginWorld::plugin(const std::string& uri) const
{
    LilvNode* node = lilv_new_uri(world_, uri.c_str());
    // Null when no installed plug-in has this URI.
    const LilvPlugin* found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node);
    lilv_node_free(node);
    return found;
}

} // namespace qv
