/*
 * Converts a tab position to a JSON object and back. Both directions must use the same two keys,
 * or saved positions can no longer be read.
 */
#include "QuorvalenModels/Notation/TabPosition.h"

#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

nlohmann::json toJson(const TabPosition& position)
{
    nlohmann::json json(nlohmann::json::value_t::object);
    json["string"] = position.string;
    json["fret"] = position.fret;
    return json;
}

TabPosition tabPositionFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "position");
    return {requiredInt(json, "string"), requiredInt(json, "fret")};
}

} // namespace qv
