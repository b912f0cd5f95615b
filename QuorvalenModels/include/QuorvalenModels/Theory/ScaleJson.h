#pragma once

#include "QuorvalenModels/Theory/Scale.h"

#include <nlohmann/json_fwd.hpp>

namespace qv {

/// A scale as a JSON object with the keys "id", "name", "category", "intervals", "degrees",
/// "formula", "description", "applications", "relatedChords" and "tips". [any thread]
void to_json(nlohmann::json& json, const Scale& scale);
/// Reading requires all ten keys with their types and a known category raw value; it throws
/// JsonReadError otherwise. [any thread]
void from_json(const nlohmann::json& json, Scale& scale);

} // namespace qv
