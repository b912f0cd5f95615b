/*
 * Converts scales to and from JSON with the same keys on both sides. Reading is strict: an unknown
 * category or an interval outside the octave throws JsonReadError. nlohmann::json finds to_json
 * and from_json by argument-dependent lookup, so they must stay in the namespace of Scale and keep
 * their names.
 */
#include "QuorvalenModels/Theory/ScaleJson.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <nlohmann/json.hpp>

namespace qv {

namespace {

std::vector<std::string> requiredStrings(const nlohmann::json& object, std::string_view key)
{
    std::vector<std::string> texts;
    for (const auto& element : jsonfields::toArray(jsonfields::required(object, key), key)) {
        texts.push_back(jsonfields::toString(element, key));
    }
    return texts;
}

// Semitones above the tonic, each within the octave.
std::vector<int> requiredIntervals(const nlohmann::json& object, std::string_view key)
{
    std::vector<int> intervals;
    for (const auto& element : jsonfields::toArray(jsonfields::required(object, key), key)) {
        const std::int64_t interval = jsonfields::toInt(element, key);
        // The check runs on the 64-bit value before it is narrowed; otherwise 4294967296 could
        // turn into 0 and pass as a tonic.
        if (interval < 0 || interval > 11) {
            throw JsonReadError("\"" + std::string(key) + "\" holds an interval outside 0…11");
        }
        intervals.push_back(static_cast<int>(interval));
    }
    return intervals;
}

} // namespace

// The category goes out as its raw value rather than its label or number, because from_json looks
// it up by that text. Changing a raw value therefore makes JSON written earlier unreadable.
void to_json(nlohmann::json& json, const Scale& scale)
{
    json = nlohmann::json{
        {"id", scale.id},
        {"name", scale.name},
        {"category", std::string(rawValue(scale.category))},
        {"intervals", scale.intervals},
        {"degrees", scale.degrees},
        {"formula", scale.formula},
        {"description", scale.description},
        {"applications", scale.applications},
        {"relatedChords", scale.relatedChords},
        {"tips", scale.tips},
    };
}

void from_json(const nlohmann::json& json, Scale& scale)
{
    const auto& object = jsonfields::object(json, "scale");
    const std::string categoryText = jsonfields::requiredString(object, "category");
    const auto category = scaleCategoryFromRaw(categoryText);
    if (!category) {
        throw JsonReadError("\"category\" is not a scale category: " + categoryText);
    }
    // Fields are gathered in a local scale and moved over at the end, so an exception halfway
    // leaves the caller's scale as it was.
    Scale read;
    read.id = jsonfields::requiredString(object, "id");
    read.name = jsonfields::requiredString(object, "name");
    read.category = *category;
    read.intervals = requiredIntervals(object, "intervals");
    // Degrees pair with intervals by position. Their lengths are not compared here;
    // Scale::degreeLabel gives nullopt where a label is missing.
    read.degrees = requiredStrings(object, "degrees");
    read.formula = jsonfields::requiredString(object, "formula");
    read.description = jsonfields::requiredString(object, "description");
    read.applications = requiredStrings(object, "applications");
    read.relatedChords = requiredStrings(object, "relatedChords");
    read.tips = jsonfields::requiredString(object, "tips");
    scale = std::move(read);
}

} // namespace qv
