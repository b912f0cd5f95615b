#pragma once

#include "QuorvalenModels/Storage/JsonFields.h"

#include <map>
#include <string>
#include <string_view>

namespace qv {

/// Parameter values by key, as pedal presets and effect states store them: a JSON object whose
/// members are numbers written in their shortest float form. [any thread]
template <typename Json> Json floatDictionaryJson(const std::map<std::string, float>& values)
{
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        json[key] = jsonfields::jsonFloat(value);
    }
    return json;
}

/// Reads the required member `key` as such an object; any member that is not a number fails the read.
inline std::map<std::string, float> requiredFloatDictionary(const nlohmann::json& object,
                                                            std::string_view key)
{
    const nlohmann::json& values = jsonfields::required(object, key);
    if (!values.is_object()) {
        throw JsonReadError(std::string(key) + ": not an object");
    }
    std::map<std::string, float> out;
    for (const auto& [name, value] : values.items()) {
        out[name] = jsonfields::toSingle(value, name);
    }
    return out;
}

} // namespace qv
