#pragma once

#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::jsonfields {

/// Typed access to the members of a JSON object for document readers. A key holding null
/// counts as missing; a present value of the wrong type, or a required key that is
/// missing, throws JsonReadError naming the key. [any thread]

/// The value itself must be an object.
const nlohmann::json& object(const nlohmann::json& value, std::string_view what);
/// The member, or null when the key is missing or holds null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key);
const nlohmann::json& required(const nlohmann::json& object, std::string_view key);
/// `value` itself, which must not be null (a missing member).
const nlohmann::json& present(const nlohmann::json* value, std::string_view key);

/// Integers must be whole numbers that fit a signed 64-bit integer.
std::int64_t toInt(const nlohmann::json& value, std::string_view key);
/// Numbers must be finite.
double toDouble(const nlohmann::json& value, std::string_view key);
/// A finite number brought into the float range, so that narrowing it is defined.
float toSingle(const nlohmann::json& value, std::string_view key);
bool toBool(const nlohmann::json& value, std::string_view key);
const std::string& toString(const nlohmann::json& value, std::string_view key);
Uuid toUuid(const nlohmann::json& value, std::string_view key);
const nlohmann::json& toArray(const nlohmann::json& value, std::string_view key);

std::int64_t requiredInt(const nlohmann::json& object, std::string_view key);
double requiredDouble(const nlohmann::json& object, std::string_view key);
float requiredSingle(const nlohmann::json& object, std::string_view key);
bool requiredBool(const nlohmann::json& object, std::string_view key);
std::string requiredString(const nlohmann::json& object, std::string_view key);
Uuid requiredUuid(const nlohmann::json& object, std::string_view key);

std::optional<std::int64_t> optionalInt(const nlohmann::json& object, std::string_view key);
std::optional<double> optionalDouble(const nlohmann::json& object, std::string_view key);
std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view key);
std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key);

/// The object's "formatVersion" is a whole number above `current`: a newer program wrote it,
/// and reading it would misread that program's shape, so its user is told it is too new. A
/// whole number written with a fraction part (2.0, 1e1) counts by its value; a version that is
/// no whole number (1.5, "1") is no version any program writes, and is left to the reader
/// to refuse as unreadable.
bool isNewerVersion(const nlohmann::json& object, std::int64_t current);

/// The double whose shortest text is the float's shortest text, so that 0.8f is written
/// as 0.8 rather than as the float's exact binary value.
double jsonFloat(float value);

} // namespace qv::jsonfields
