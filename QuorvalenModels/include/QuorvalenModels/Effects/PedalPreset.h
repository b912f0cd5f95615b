#pragma once

#include "QuorvalenModels/Effects/PedalType.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace qv {

/// A named set of parameter values for one pedal kind of the pedal models.
struct PedalPreset {
    Uuid id = Uuid::random();
    std::string name;
    PedalType pedalType = PedalType::compressor;
    std::map<std::string, float> parameterValues;

    friend bool operator==(const PedalPreset&, const PedalPreset&) = default;
};

/// JSON with the keys in the order "id", "name", "pedalType", "parameterValues". [any thread]
nlohmann::ordered_json toJson(const PedalPreset& preset);
/// All four keys are required; "pedalType" must be one of the 22 raw values and every parameter
/// value a number. Throws JsonReadError; nothing partial is produced. [any thread]
PedalPreset pedalPresetFromJson(const nlohmann::json& json);

} // namespace qv
