#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace qv {

class DefaultsStore;

// A stored list of records, read one record at a time: the records that decode come back, and
// those that do not (or a whole value that is no list) are added to the list under `backupKey`,
// so the next save of the list cannot lose them; the store is told, so that the user is.
// [main thread]
template <typename T, typename Decode>
std::vector<T> readStoredRecords(DefaultsStore& defaults, std::string_view key, std::string_view backupKey,
                                 Decode decode);

namespace storedrecords {
// The stored list (a JSON array, or a text holding one); an array holding the stored value itself
// when it is neither, and an empty array when nothing is stored.
nlohmann::json records(const DefaultsStore& defaults, std::string_view key, bool& isList);
void keepAside(DefaultsStore& defaults, std::string_view backupKey, const nlohmann::json& unreadable);
} // namespace storedrecords

template <typename T, typename Decode>
std::vector<T> readStoredRecords(DefaultsStore& defaults, std::string_view key, std::string_view backupKey,
                                 Decode decode)
{
    bool isList = true;
    const nlohmann::json records = storedrecords::records(defaults, key, isList);
    std::vector<T> decoded;
    nlohmann::json unreadable = nlohmann::json::array();
    if (!isList)
        unreadable = records;
    else
        for (const nlohmann::json& record : records) {
            try {
                decoded.push_back(decode(record));
            } catch (const std::exception&) {
                unreadable.push_back(record);
            }
        }
    if (!unreadable.empty())
        storedrecords::keepAside(defaults, backupKey, unreadable);
    return decoded;
}

} // namespace qv
