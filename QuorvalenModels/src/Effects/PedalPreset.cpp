/*
 * Writes a pedal preset to JSON and reads it back under the same four keys. The pedal type travels
 * as its raw text, so renaming a raw value breaks presets already stored.
 */
#include "QuorvalenModels/Effects/PedalPreset.h"

#include "FloatDictionaryJson.h"

namespace qv {

nlohmann::ordered_json toJson(const PedalPreset& preset)
{
    nlohmann::ordered_json json;
    json["id"] = preset.id.toString();
    json["name"] = preset.name;
    json["pedalType"] = std::string(rawValue(preset.pedalType));
    json["parameterValues"] = floatDictionaryJson<nlohmann::ordered_json>(preset.parameterValues);
    return json;
}

PedalPreset pedalPresetFromJson(const nlohmann::json& json)
{
    using namespace jsonfields;
    // The call is qualified because the local variable of the same name hides the function.
    const nlohmann::json& object = jsonfields::object(json, "pedal preset");
    PedalPreset preset;
    preset.id = requiredUuid(object, "id");
    preset.name = requiredString(object, "name");
    const std::string type = requiredString(object, "pedalType");
    const auto pedalType = pedalTypeFromRawValue(type);
    // An unknown type rejects the whole preset instead of falling back to some default pedal.
    if (!pedalType) {
        throw JsonReadError("pedalType: unknown pedal type \"" + type + "\"");
    }
    preset.pedalType = *pedalType;
    preset.parameterValues = requiredFloatDictionary(object, "parameterValues");
    return preset;
}

} // namespace qv
