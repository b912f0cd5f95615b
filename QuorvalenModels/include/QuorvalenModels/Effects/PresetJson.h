#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <nlohmann/json.hpp>

namespace qv {

/// How a container stores the preset's date: the defaults store keeps seconds since
/// 2001-01-01 00:00:00 UTC as a number, preset files keep ISO-8601 text.
enum class PresetDateForm { secondsSince2001, iso8601 };

/// A preset's creation date in the given form, and the "createdAt" member of an object read back
/// (throws JsonReadError when it is missing, of the wrong type or out of range). [any thread]
nlohmann::json presetDateJson(Timestamp time, PresetDateForm form);
Timestamp presetDateFromJson(const nlohmann::json& object, PresetDateForm form);

/// Every field that has a value; the optional ones are left out when absent, never written as null.
/// Floats are written in their shortest form. [any thread]
nlohmann::json toJson(const Preset& preset, PresetDateForm dateForm);
nlohmann::json toJson(const EffectState& effect);
nlohmann::json toJson(const PluginState& plugin);

/// Every required key must be present with its type; optional keys absent or null read as none;
/// other keys are ignored; values are kept as read. Throws JsonReadError naming the first bad key.
/// [any thread]
Preset presetFromJson(const nlohmann::json& json, PresetDateForm dateForm);
EffectState effectStateFromJson(const nlohmann::json& json);
PluginState pluginStateFromJson(const nlohmann::json& json);

} // namespace qv
