/*
 * Holds the trimmed credit texts of a score and stores the non-empty ones as JSON; a text absent
 * on reading comes back empty.
 */
#include "QuorvalenModels/Score/ScoreCredits.h"

#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Storage/JsonFields.h"
#include "QuorvalenModels/Text/TextTrimming.h"

namespace qv {

// Inside the initialisers each name means the parameter, so the members receive the trimmed
// arguments.
ScoreCredits::ScoreCredits(std::string artist, std::string album, std::string words, std::string music)
    : artist(trimmedWhitespace(artist)), album(trimmedWhitespace(album)), words(trimmedWhitespace(words)),
      music(trimmedWhitespace(music))
{
}

nlohmann::json toJson(const ScoreCredits& credits)
{
    // Starting from an object makes credits without any text come out as an empty object instead
    // of null.
    nlohmann::json json = nlohmann::json::object();
    const std::pair<const char*, const std::string*> fields[] = {{"artist", &credits.artist},
                                                                 {"album", &credits.album},
                                                                 {"words", &credits.words},
                                                                 {"music", &credits.music}};
    for (const auto& [key, text] : fields) {
        if (!text->empty()) {
            json[key] = *text;
        }
    }
    return json;
}

ScoreCredits scoreCreditsFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "credits");
    const auto text = [&](std::string_view key) {
        // This check sees the text as stored; the constructor trims afterwards, so surrounding
        // whitespace is still there when it runs.
        return checkedText(optionalString(json, key).value_or(""), key, maximumNameBytes);
    };
    return {text("artist"), text("album"), text("words"), text("music")};
}

} // namespace qv
