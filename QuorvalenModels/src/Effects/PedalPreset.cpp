#include "QuorvalenModels/Effects/PedalPreset.h"

#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

nlohmann::ordered_json toJson(const PedalPreset& preset)
{
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : preset.parameterValues) {
        values[key] = jsonfields::jsonFloat(value);
    }
    nlohmann::ordered_json json;
    json["id"] = preset.id.toString();
    json["name"] = preset.name;
    json["pedalType"] = std::string(rawValue(preset.pedalType));
    json["parameterValues"] = std::move(values);
    return json;
}

PedalPreset pedalPresetFromJson(const nlohmann::json& json)
{
    using namespace jsonfields;
    const nlohmann::json& object = jsonfields::object(json, "pedal preset");
    PedalPreset preset;
    preset.id = requiredUuid(object, "id");
    preset.name = requiredString(object, "name");
    const std::string type = requiredString(object, "pedalType");
    const auto pedalType = pedalTypeFromRawValue(type);
    if (!pedalType) {
        throw JsonReadError("pedalType: unknown pedal type \"" + type + "\"");
    }
    preset.pedalType = *pedalType;
    const nlohmann::json& values = required(object, "parameterValues");
    if (!values.is_object()) {
        throw JsonReadError("parameterValues: not an object");
    }
    for (const auto& [key, value] : values.items()) {
        preset.parameterValues[key] = static_cast<float>(toDouble(value, key));
    }
    return preset;
}

} // namespace qv
