#pragma once

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The plug-in list kept between launches, since reading every plug-in's description takes seconds on
// a machine with many packages. It is valid only for the bundles it was made from: the same bundle
// folders, each with the same latest modification time (of the folder or of a file in it), so that
// installing, removing or updating a package makes the list again. [any thread]
namespace PluginCatalogueCache {

struct BundleStamp {
    std::string path;
    std::int64_t modified = 0; // nanoseconds since the file clock's epoch
    bool operator==(const BundleStamp&) const = default;
};

inline constexpr int formatVersion = 1;
inline constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

// The folders lilv reads: LV2_PATH when set, else the standard ones.
std::vector<std::filesystem::path> lv2Folders();
// Every bundle of the folders, sorted by path.
std::vector<BundleStamp> bundleStamps(const std::vector<std::filesystem::path>& folders);

// The cached list when the file holds one for exactly these bundles; nothing when it is missing,
// damaged, too large, from another version or made from other bundles.
std::optional<std::vector<PluginDescription>> read(const std::filesystem::path& file,
                                                   const std::vector<BundleStamp>& bundles);
// Writes atomically; false when the file cannot be written (the list is then made again next time).
bool write(const std::filesystem::path& file, const std::vector<BundleStamp>& bundles,
           const std::vector<PluginDescription>& plugins);

// Where the running app keeps it.
std::filesystem::path standardFile();

} // namespace PluginCatalogueCache
} // namespace qv
