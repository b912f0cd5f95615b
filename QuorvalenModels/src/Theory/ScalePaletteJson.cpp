#include "QuorvalenModels/Storage/JsonFields.h"
#include "QuorvalenModels/Theory/ScalePalette.h"

#include <nlohmann/json.hpp>

namespace qv {

void to_json(nlohmann::json& json, const ScaleChoice& choice)
{
    json = nlohmann::json{{"scaleID", choice.scaleID}, {"tonic", choice.tonic}};
}

void from_json(const nlohmann::json& json, ScaleChoice& choice)
{
    const auto& object = jsonfields::object(json, "choice");
    // The tonic is kept as stored; every lookup reduces it into 0…11.
    choice = ScaleChoice{jsonfields::requiredString(object, "scaleID"),
                         jsonfields::narrowed(jsonfields::requiredInt(object, "tonic"))};
}

void to_json(nlohmann::json& json, const ScalePalette& palette)
{
    json = nlohmann::json{{"choices", palette.choices()}};
    if (palette.activeID()) {
        json["activeID"] = *palette.activeID();
    }
}

void from_json(const nlohmann::json& json, ScalePalette& palette)
{
    const auto& object = jsonfields::object(json, "scales");
    std::vector<ScaleChoice> choices;
    if (const auto* list = jsonfields::member(object, "choices")) {
        for (const auto& element : jsonfields::toArray(*list, "choices")) {
            choices.push_back(element.get<ScaleChoice>());
        }
    }
    // Reading never fails because of the active id: one that is not a text counts as absent.
    std::optional<std::string> activeID;
    if (const auto* active = jsonfields::member(object, "activeID");
        active != nullptr && active->is_string()) {
        activeID = active->get<std::string>();
    }
    palette = ScalePalette::activating(std::move(choices), std::move(activeID));
}

} // namespace qv
