#include "QuorvalenModels/Score/ScoreJson.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <cmath>

namespace qv {

namespace {

template <typename T> nlohmann::json arrayOf(const std::vector<T>& values)
{
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values) {
        array.push_back(toJson(value));
    }
    return array;
}

template <typename T, typename Read>
std::vector<T> readArray(const nlohmann::json& value, std::string_view key, Read read)
{
    std::vector<T> result;
    const auto& array = jsonfields::toArray(value, key);
    result.reserve(array.size());
    for (const auto& element : array) {
        result.push_back(read(element));
    }
    return result;
}

Timestamp requiredDate(const nlohmann::json& json, std::string_view key)
{
    const std::string text = jsonfields::requiredString(json, key);
    const auto date = parseIsoDate(text);
    if (!date) {
        throw JsonReadError("\"" + std::string(key) + "\" is not an ISO 8601 date");
    }
    return *date;
}

ScoreContent::Origin requiredOrigin(const nlohmann::json& json)
{
    const std::string origin = jsonfields::requiredString(json, "origin");
    if (origin == "played") {
        return ScoreContent::Origin::played;
    }
    if (origin == "written") {
        return ScoreContent::Origin::written;
    }
    throw JsonReadError("unknown origin \"" + origin + "\"");
}

// A reference pitch must be usable in frequency arithmetic; anything else reads as 440.
double usableReferenceA4(double stored)
{
    return std::isfinite(stored) && stored > 0 ? stored : 440.0;
}

template <typename T, typename Read>
T optionalValue(const nlohmann::json& json, std::string_view key, T fallback, Read read)
{
    const auto* stored = jsonfields::member(json, key);
    return stored ? read(*stored) : std::move(fallback);
}

} // namespace

nlohmann::json toJson(const Score& score)
{
    nlohmann::json json{
        {"id", score.id().toString()},
        {"title", score.title},
        {"tuningID", score.tuningID},
        {"tempo", toJson(score.tempo)},
        {"keySignature", toJson(score.keySignature)},
        {"referenceA4", score.referenceA4},
        {"scales", nlohmann::json(score.scales)},
        {"grid", toJson(score.grid)},
        {"lyrics", toJson(score.lyrics)},
        {"origin", rawValue(score.origin)},
        {"notes", arrayOf(score.notes)},
        {"created", formatIsoDate(score.created)},
        {"modified", formatIsoDate(score.modified)},
        {"formatVersion", score.formatVersion},
    };
    if (!score.credits.isEmpty()) {
        json["credits"] = toJson(score.credits);
    }
    if (!score.signatureChanges.empty()) {
        json["signatureChanges"] = arrayOf(score.signatureChanges);
    }
    if (!score.sections.sections().empty()) {
        json["sections"] = toJson(score.sections);
    }
    if (!score.marks.isEmpty()) {
        json["marks"] = toJson(score.marks);
    }
    if (!score.drums.empty()) {
        json["drums"] = arrayOf(score.drums);
    }
    return json;
}

Score scoreFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "score");
    const Uuid id = requiredUuid(json, "id");
    ScoreContent c;
    c.title = requiredString(json, "title");
    c.credits = optionalValue(json, "credits", ScoreCredits(), scoreCreditsFromJson);
    c.tuningID = requiredString(json, "tuningID");
    c.tempo = tempoFromJson(required(json, "tempo"));
    if (const auto* changes = member(json, "signatureChanges")) {
        c.signatureChanges =
            readArray<SignatureChange>(*changes, "signatureChanges", signatureChangeFromJson);
    }
    c.keySignature = optionalValue(json, "keySignature", KeySignature::cMajor(), keySignatureFromJson);
    c.referenceA4 = usableReferenceA4(requiredDouble(json, "referenceA4"));
    c.scales = optionalValue(json, "scales", ScalePalette(), [](const nlohmann::json& palette) {
        object(palette, "scales");
        try {
            return palette.get<ScalePalette>();
        } catch (const nlohmann::json::exception& error) {
            throw JsonReadError(error.what());
        }
    });
    c.grid = optionalValue(json, "grid", HarmonicGrid(), harmonicGridFromJson);
    c.lyrics = optionalValue(json, "lyrics", Lyrics(), lyricsFromJson);
    c.sections = optionalValue(json, "sections", ScoreSections(), scoreSectionsFromJson);
    c.marks = optionalValue(json, "marks", ScoreMarks(), scoreMarksFromJson);
    c.origin = requiredOrigin(json);
    c.notes = readArray<TranscribedNote>(required(json, "notes"), "notes", transcribedNoteFromJson);
    if (const auto* drums = member(json, "drums")) {
        c.drums = readArray<GrooveHit>(*drums, "drums", grooveHitFromJson);
    }
    c.created = requiredDate(json, "created");
    c.modified = requiredDate(json, "modified");
    c.formatVersion = requiredInt(json, "formatVersion");
    return Score(id, std::move(c));
}

} // namespace qv
