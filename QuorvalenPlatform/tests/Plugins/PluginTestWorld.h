#pragma once

#include "QuorvalenPlatform/Plugins/PluginWorld.h"
#include "TestSupport/PinnedPluginLibraries.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace qv::test {

inline constexpr const char* monoPlugin = "http://plugin.org.uk/swh-plugins/amp";
inline constexpr const char* stereoPlugin = "http://plugin.org.uk/swh-plugins/dj_eq";

// One world for the whole test run, reading only the tests' own folder (the swh bundles they use
// and the misbehaving plug-ins) and the broken test bundles.
inline const std::shared_ptr<PluginWorld>& testPluginWorld()
{
    static const auto world = [] {
        const std::string path = std::string(QV_TEST_DATA_DIR) + "/lv2:" + QV_TEST_LV2_PATH;
        setenv("LV2_PATH", path.c_str(), 1);
        pinPluginLibraries(QV_TEST_LV2_PATH);
        return std::make_shared<PluginWorld>();
    }();
    return world;
}

inline bool hasSwhPlugins()
{
    return testPluginWorld()->plugin(monoPlugin) != nullptr;
}

} // namespace qv::test
