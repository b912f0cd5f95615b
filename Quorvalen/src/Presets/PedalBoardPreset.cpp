#include "Presets/PedalBoardPreset.h"

#include "Presets/FiniteValues.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <regex>

namespace qv {
namespace {

Timestamp readDate(const nlohmann::json& object, PresetDateForm form)
{
    if (form == PresetDateForm::iso8601) {
        static const std::regex wholeSecondsUtc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");
        if (!std::regex_match(jsonfields::requiredString(object, "createdAt"), wholeSecondsUtc))
            throw JsonReadError("createdAt: not an ISO-8601 date in whole seconds and UTC");
    }
    return presetDateFromJson(object, form);
}

} // namespace

nlohmann::json toJson(const PedalBoardPreset& preset, PresetDateForm dateForm)
{
    nlohmann::json json{{"id", preset.id.toString()},
                        {"name", preset.name},
                        {"createdAt", presetDateJson(preset.createdAt, dateForm)},
                        {"effects", nlohmann::json::array()}};
    for (const EffectState& effect : withFiniteParameters(preset.effects))
        json["effects"].push_back(toJson(effect));
    if (preset.chain)
        json["chain"] = *preset.chain;
    return json;
}

PedalBoardPreset pedalBoardPresetFromJson(const nlohmann::json& json, PresetDateForm dateForm)
{
    using namespace jsonfields;
    const nlohmann::json& record = object(json, "pedal-board preset");
    PedalBoardPreset preset;
    preset.id = requiredUuid(record, "id");
    preset.name = requiredString(record, "name");
    preset.createdAt = readDate(record, dateForm);
    preset.effects.clear();
    for (const nlohmann::json& effect : toArray(required(record, "effects"), "effects"))
        preset.effects.push_back(effectStateFromJson(effect));
    if (const nlohmann::json* chain = member(record, "chain")) {
        std::vector<std::string> tokens;
        for (const nlohmann::json& token : toArray(*chain, "chain"))
            tokens.push_back(toString(token, "chain"));
        preset.chain = std::move(tokens);
    }
    return preset;
}

std::vector<EffectState> sortedByName(std::vector<EffectState> effects)
{
    std::stable_sort(effects.begin(), effects.end(),
                     [](const EffectState& a, const EffectState& b) { return a.name < b.name; });
    return effects;
}

} // namespace qv
