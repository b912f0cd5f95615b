#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace qv {

/// The credit lines of a score. Building trims white space and line breaks from each text;
/// assigning a field afterwards stores it as given.
struct ScoreCredits {
    std::string artist;
    std::string album;
    std::string words;
    std::string music;

    ScoreCredits() = default;
    ScoreCredits(std::string artist, std::string album, std::string words, std::string music);

    bool isEmpty() const { return artist.empty() && album.empty() && words.empty() && music.empty(); }

    friend bool operator==(const ScoreCredits&, const ScoreCredits&) = default;
};

/// Writes only the texts that are not empty.
nlohmann::json toJson(const ScoreCredits& credits);
/// Missing keys read as empty texts; the texts are trimmed. Throws JsonReadError.
ScoreCredits scoreCreditsFromJson(const nlohmann::json& value);

} // namespace qv
