/*
 * Converts pedal boards to and from JSON for both the defaults store and files, with the date form
 * chosen by the caller. Writing filters the parameters first; reading builds the preset field by
 * field and lets the exceptions of the field readers pass to the caller. The file date form gets
 * an extra check of its text before it is parsed.
 */
#include "Presets/PedalBoardPreset.h"

#include "Presets/FiniteValues.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <string_view>

namespace qv {
namespace {

// Whether the text is a date in whole seconds and UTC, "YYYY-MM-DDThh:mm:ssZ" in ASCII digits.
bool isWholeSecondsUtc(std::string_view text)
{
    // Only the shape is checked: a month of 99 passes here and is left to presetDateFromJson,
    // while a fraction such as ".5" makes 22 characters instead of 20 and fails on length.
    constexpr std::string_view form = "0000-00-00T00:00:00Z"; // 0 stands for any digit
    // The length must be compared first, since std::equal reads form.size() characters from text
    // without a bound of its own.
    return text.size() == form.size()
           && std::equal(form.begin(), form.end(), text.begin(), [](char wanted, char c) {
                  return wanted == '0' ? c >= '0' && c <= '9' : c == wanted;
              });
}

Timestamp readDate(const nlohmann::json& object, PresetDateForm form)
{
    if (form == PresetDateForm::iso8601) {
        if (!isWholeSecondsUtc(jsonfields::requiredString(object, "createdAt")))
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
    // JSON has no NaN or infinity; nlohmann would write them as null.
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
    // Effects with equal names keep their relative order, so two lists holding such duplicates
    // compare equal only if those come in the same order.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const EffectState& a, const EffectState& b) { return a.name < b.name; });
    return effects;
}

} // namespace qv
