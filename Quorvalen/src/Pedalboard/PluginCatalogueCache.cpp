/*
 * Lists the LV2 bundles on disk as sorted paths with times, and stores that list in a JSON file
 * next to the plug-in descriptions made from it. A caller takes bundleStamps(lv2Folders()) first,
 * then passes the same stamps to read and, when that gives nothing, to write along with a fresh
 * list. The stamps act as the key: read gives the descriptions back only when the stored ones
 * match exactly. Nothing is held in memory between calls, and failures inside read and write come
 * back as an empty optional or false, not as exceptions.
 */
#include "Pedalboard/PluginCatalogueCache.h"

#include "QuorvalenModels/Storage/AtomicFile.h"

#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace qv::PluginCatalogueCache {

namespace {

// A folder's own time moves when an entry is added or removed, but not when a file in it is
// rewritten, so its direct entries are looked at too. Deeper levels are not. A folder at 100
// holding files at 90 and 140 gives 140. An entry whose time cannot be read is skipped.
std::int64_t latestModification(const std::filesystem::path& bundle)
{
    std::error_code error;
    auto latest = std::filesystem::last_write_time(bundle, error).time_since_epoch().count();
    // With an error code passed in, a folder that cannot be opened yields an empty range, and the
    // folder's own time stands.
    for (const auto& entry : std::filesystem::directory_iterator(bundle, error)) {
        std::error_code entryError;
        const auto time = entry.last_write_time(entryError);
        if (!entryError)
            latest = std::max<std::int64_t>(latest, time.time_since_epoch().count());
    }
    return latest;
}

nlohmann::json toJson(const PluginDescription& plugin)
{
    return {{"uri", plugin.uri},
            {"name", plugin.name},
            {"maker", plugin.maker},
            {"audioInputs", plugin.audioInputs},
            {"audioOutputs", plugin.audioOutputs},
            {"isMusicEffect", plugin.isMusicEffect}};
}

// All or nothing: one missing or mistyped field gives no plug-in. The contains checks come before
// each lookup because operator[] on a const object requires the key to exist.
std::optional<PluginDescription> fromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto text = [&](const char* key) { return json.contains(key) && json[key].is_string(); };
    // Accepts 1 to 1023. The range is tested in 64 bits before the value is read as an int below,
    // so 4294967297 is refused rather than narrowed to 1.
    const auto count = [&](const char* key) {
        return json.contains(key) && json[key].is_number_integer() && json[key].get<std::int64_t>() > 0
               && json[key].get<std::int64_t>() < 1024;
    };
    if (!text("uri") || !text("name") || !text("maker") || !count("audioInputs") || !count("audioOutputs")
        || !json.contains("isMusicEffect") || !json["isMusicEffect"].is_boolean())
        return std::nullopt;
    PluginDescription plugin;
    plugin.uri = json["uri"].get<std::string>();
    plugin.name = json["name"].get<std::string>();
    plugin.maker = json["maker"].get<std::string>();
    plugin.audioInputs = json["audioInputs"].get<int>();
    plugin.audioOutputs = json["audioOutputs"].get<int>();
    plugin.isMusicEffect = json["isMusicEffect"].get<bool>();
    // The codes are not in the file; they are derived again from the two stored fields.
    plugin.codes = pluginCodes(plugin.uri, plugin.isMusicEffect);
    return plugin;
}

// Used by both read and write, so the comparison in read sets like against like. It starts as an
// explicit array so that no bundles gives [], which differs from the null that read gets for a
// missing key.
nlohmann::json stampsJson(const std::vector<BundleStamp>& bundles)
{
    auto json = nlohmann::json::array();
    for (const auto& bundle : bundles)
        json.push_back({bundle.path, bundle.modified});
    return json;
}

} // namespace

std::vector<std::filesystem::path> lv2Folders()
{
    std::vector<std::filesystem::path> folders;
    // An LV2_PATH that is set but empty counts as unset.
    if (const char* path = std::getenv("LV2_PATH"); path && *path) {
        std::string_view rest(path);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            // Empty pieces are dropped: ":/a::/b" gives /a and /b. Without a colon left, substr
            // takes the whole remainder and the loop then ends.
            if (colon != 0)
                folders.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return folders;
    }
    if (const char* home = std::getenv("HOME"))
        folders.push_back(std::filesystem::path(home) / ".lv2");
    // Existence is not checked here, since a folder that is missing simply adds no stamps in
    // bundleStamps.
    for (const char* folder : {"/usr/local/lib/lv2", "/usr/lib/x86_64-linux-gnu/lv2", "/usr/lib/lv2"})
        folders.emplace_back(folder);
    return folders;
}

std::vector<BundleStamp> bundleStamps(const std::vector<std::filesystem::path>& folders)
{
    std::vector<BundleStamp> stamps;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::error_code kindError;
            if (entry.is_directory(kindError))
                stamps.push_back({entry.path().string(), latestModification(entry.path())});
        }
    }
    // Directory order is unspecified, and read compares the stamps in order, so unsorted stamps
    // could make an unchanged disk look changed.
    std::sort(stamps.begin(), stamps.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return stamps;
}

std::optional<std::vector<PluginDescription>> read(const std::filesystem::path& file,
                                                   const std::vector<BundleStamp>& bundles)
{
    try {
        const auto bytes = readWholeFile(file, maximumFileSize);
        const auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
        // The object test must come first, since value throws on anything else. A missing version
        // reads as 0, which never equals formatVersion, and one of the wrong type throws and ends
        // in the catch below.
        if (!json.is_object() || json.value("formatVersion", 0) != formatVersion
            || json.value("bundles", nlohmann::json()) != stampsJson(bundles) || !json.contains("plugins")
            || !json["plugins"].is_array())
            return std::nullopt;
        std::vector<PluginDescription> plugins;
        for (const auto& entry : json["plugins"]) {
            auto plugin = fromJson(entry);
            // One bad entry discards the whole list, so that the caller makes it again instead of
            // showing a list with gaps.
            if (!plugin)
                return std::nullopt;
            plugins.push_back(std::move(*plugin));
        }
        return plugins;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool write(const std::filesystem::path& file, const std::vector<BundleStamp>& bundles,
           const std::vector<PluginDescription>& plugins)
{
    nlohmann::json json{{"formatVersion", formatVersion}, {"bundles", stampsJson(bundles)}};
    // Set even when there are no plug-ins, because read refuses a file without a plugins array.
    auto& list = json["plugins"] = nlohmann::json::array();
    for (const auto& plugin : plugins)
        list.push_back(toJson(plugin));
    try {
        // A name that is not UTF-8 cannot be written: the list is made again next time.
        const std::string text = json.dump(2);
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        writeFileAtomically(file, {text.begin(), text.end()});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::filesystem::path standardFile()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return std::filesystem::path(cache.toStdString()) / "Quorvalen" / "plugin-catalogue.json";
}

} // namespace qv::PluginCatalogueCache
