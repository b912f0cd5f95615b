#pragma once

#include "QuorvalenPlatform/Plugins/UridMap.h"

#include <memory>

struct LilvWorldImpl;
struct LilvPluginImpl;

namespace qv {

// The machine's LV2 plug-ins as lilv reads them from the bundles on LV2_PATH (the standard folders
// when unset), with the host's URID table. Reading every bundle takes a while: make it off the main
// thread. Plug-in descriptions are read-only afterwards and may be used from any thread.
class PluginWorld {
public:
    PluginWorld();
    ~PluginWorld();
    PluginWorld(const PluginWorld&) = delete;
    PluginWorld& operator=(const PluginWorld&) = delete;

    LilvWorldImpl* world() const { return world_; }
    UridMap& urids() { return urids_; }

    // The plug-in with that URI, or null when no valid bundle describes it.
    const LilvPluginImpl* plugin(const std::string& uri) const;

private:
    LilvWorldImpl* world_;
    UridMap urids_;
};

} // namespace qv
