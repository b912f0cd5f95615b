#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace qv {

/// The score document's text, sorted and indented as writeDocumentJson writes; defaults are
/// left out as the document format says. Throws JsonWriteError for a number that is not
/// finite or text that is not UTF-8. [any thread]
std::string scoreDocumentText(const Score& score);
/// The document's JSON object, as read back from its text.
nlohmann::json toJson(const Score& score);

/// Reads a score object of any format version (the version is checked by the store).
/// Throws JsonReadError for a missing required key, a wrong type or an unknown case.
/// [any thread]
Score scoreFromJson(const nlohmann::json& value);
/// Reads document text as scoreFromJson(parseDocumentJson(text)) does, without holding the
/// whole document as JSON values first. Throws JsonReadError. [any thread]
Score readScoreDocument(std::string_view text);

} // namespace qv
