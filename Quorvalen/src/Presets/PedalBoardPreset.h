#pragma once

#include "QuorvalenModels/Effects/PresetJson.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace qv {

// A saved pedal board: the built-in effects that were on or on the board, and the chain order
// without plug-ins (none: the default order).
struct PedalBoardPreset {
    Uuid id = Uuid::random();
    std::string name;
    Timestamp createdAt = presetTimestampNow();
    std::vector<EffectState> effects;
    std::optional<std::vector<std::string>> chain;

    friend bool operator==(const PedalBoardPreset&, const PedalBoardPreset&) = default;
};

// "chain" is left out when none. In the file form a date is whole seconds with "Z", and the reader
// refuses any other form (a number, a fraction, an offset). Non-finite parameters are never
// written. Throws JsonReadError. [any thread]
nlohmann::json toJson(const PedalBoardPreset& preset, PresetDateForm dateForm);
PedalBoardPreset pedalBoardPresetFromJson(const nlohmann::json& json, PresetDateForm dateForm);

// Effect states sorted by name, for comparisons where their order does not matter.
std::vector<EffectState> sortedByName(std::vector<EffectState> effects);

} // namespace qv
