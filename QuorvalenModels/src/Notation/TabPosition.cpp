#include "QuorvalenModels/Notation/TabPosition.h"

#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

nlohmann::json toJson(const TabPosition& position)
{
    return {{"string", position.string}, {"fret", position.fret}};
}

TabPosition tabPositionFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "position");
    return {requiredInt(json, "string"), requiredInt(json, "fret")};
}

} // namespace qv
