#include "QuorvalenModels/Storage/JsonFields.h"
#include "QuorvalenModels/Theory/ScalePalette.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <string>

namespace qv {

namespace {

// A tonic is a pitch class; a stored tonic of any size reads as the class it stands for,
// so that nothing later adds intervals to a number near the end of the integer range.
int pitchClassOfTonic(std::int64_t tonic)
{
    return static_cast<int>((tonic % 12 + 12) % 12);
}

// The identity text of a choice, with its tonic read the same way ("major@14" is
// "major@2"); a text that does not end in "@" and a whole number stays as it is.
std::string normalisedChoiceID(const std::string& id)
{
    const auto at = id.rfind('@');
    if (at == std::string::npos) {
        return id;
    }
    std::int64_t tonic = 0;
    const char* first = id.data() + at + 1;
    const char* last = id.data() + id.size();
    const auto [end, error] = std::from_chars(first, last, tonic);
    if (first == last || error != std::errc() || end != last) {
        return id;
    }
    return id.substr(0, at + 1) + std::to_string(pitchClassOfTonic(tonic));
}

} // namespace

void to_json(nlohmann::json& json, const ScaleChoice& choice)
{
    json = nlohmann::json{{"scaleID", choice.scaleID}, {"tonic", choice.tonic}};
}

void from_json(const nlohmann::json& json, ScaleChoice& choice)
{
    const auto& object = jsonfields::object(json, "choice");
    choice = ScaleChoice{jsonfields::requiredString(object, "scaleID"),
                         pitchClassOfTonic(jsonfields::requiredInt(object, "tonic"))};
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
        activeID = normalisedChoiceID(active->get<std::string>());
    }
    palette = ScalePalette::activating(std::move(choices), std::move(activeID));
}

} // namespace qv
