/*
 * Reads a stored list in either of its two forms for readStoredRecords(), and adds the records
 * that failed to decode to a backup list.
 */
#include "Presets/StoredRecords.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>

namespace qv::storedrecords {

nlohmann::json records(const DefaultsStore& defaults, std::string_view key, bool& isList)
{
    const std::optional<nlohmann::json> stored = defaults.value(key);
    isList = true;
    if (!stored)
        return nlohmann::json::array();
    nlohmann::json list = *stored;
    if (stored->is_string()) {
        // Without exceptions, malformed text parses to a discarded value, which is not an array
        // and so ends in the fallback below.
        list = nlohmann::json::parse(stored->get<std::string>(), nullptr, false);
    }
    if (list.is_array())
        return list;
    isList = false;
    // The value goes back as it was stored, not as parsed, so that the backup holds the original
    // text.
    return nlohmann::json::array({*stored});
}

void keepAside(DefaultsStore& defaults, std::string_view backupKey, const nlohmann::json& unreadable)
{
    nlohmann::json kept = defaults.value(backupKey).value_or(nlohmann::json::array());
    if (!kept.is_array())
        kept = nlohmann::json::array({kept});
    // Records already kept are skipped, so reading the same bad list again does not make the
    // backup grow.
    for (const nlohmann::json& record : unreadable)
        if (std::find(kept.begin(), kept.end(), record) == kept.end())
            kept.push_back(record);
    defaults.setValue(backupKey, std::move(kept));
    defaults.reportKeptAside(backupKey);
}

} // namespace qv::storedrecords
