#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <nlohmann/json_fwd.hpp>

namespace qv {

/// The score document's JSON object; defaults are left out as the document format says.
/// Throws JsonWriteError for a number that is not finite. [any thread]
nlohmann::json toJson(const Score& score);

/// Reads a score object of any format version (the version is checked by the store).
/// Throws JsonReadError for a missing required key, a wrong type or an unknown case.
/// [any thread]
Score scoreFromJson(const nlohmann::json& value);

} // namespace qv
