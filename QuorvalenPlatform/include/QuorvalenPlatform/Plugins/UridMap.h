#pragma once

#include <lv2/urid/urid.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

// The host's table of URIs to small integers, handed to plug-ins as the urid map and unmap
// features. Plug-ins map URIs while they are instantiated and restored, which may happen on
// loading threads, so the table is guarded. [any thread]
class UridMap {
public:
    UridMap();
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;

    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid);

    LV2_URID_Map* mapFeature() { return &map_; }
    LV2_URID_Unmap* unmapFeature() { return &unmap_; }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, LV2_URID> ids_;
    std::vector<std::string> uris_; // urid n at index n - 1
    LV2_URID_Map map_;
    LV2_URID_Unmap unmap_;
};

} // namespace qv
