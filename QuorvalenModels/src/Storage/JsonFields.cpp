/*
 * Reads typed values out of parsed JSON and reports a bad one as a JsonReadError that names the
 * key. The converters check one value's type and range; the required and optional readers look the
 * key up first and then pass the value to the matching converter. Both kinds of reader share one
 * rule for absence: a null member counts as a missing one. An optional field that is present with
 * the wrong type therefore still throws.
 */
#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace qv::jsonfields {

namespace {

[[noreturn]] void fail(std::string_view key, std::string_view problem)
{
    throw JsonReadError("\"" + std::string(key) + "\" " + std::string(problem));
}

} // namespace

// Hands back the same reference it was given, so the check can be wrapped around an expression.
// `what` takes the place of a key in the message.
const nlohmann::json& object(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_object()) {
        fail(what, "is not an object");
    }
    return value;
}

// Returns a pointer into `object`, valid only while that member stays in place, or null when the
// key is absent or holds null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

const nlohmann::json& required(const nlohmann::json& object, std::string_view key)
{
    return present(member(object, key), key);
}

// Split from required() so that a pointer already obtained from member() can be checked without a
// second lookup.
const nlohmann::json& present(const nlohmann::json* value, std::string_view key)
{
    if (value == nullptr) {
        fail(key, "is missing");
    }
    return *value;
}

std::int64_t toInt(const nlohmann::json& value, std::string_view key)
{
    // The unsigned case has to come first, because is_number_integer() is also true for unsigned
    // values; one above INT64_MAX would otherwise come out negative.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            fail(key, "is out of range");
        }
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Whole numbers written with a fraction part (4.0) are accepted as integers.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e18) {
            // The bound of 9.0e18 lies just under 2^63 (about 9.22e18), so this cast stays within
            // range; casting a larger double would be undefined.
            return static_cast<std::int64_t>(number);
        }
    }
    fail(key, "is not an integer");
}

// Compares without throwing: a version that is missing, null or not a number counts as not newer.
// Unlike toInt(), it still answers for versions beyond 64 signed bits, so a huge number is
// reported as newer instead of out of range.
bool isNewerVersion(const nlohmann::json& object, std::int64_t current)
{
    const nlohmann::json* version = member(object, "formatVersion");
    if (version == nullptr) {
        return false;
    }
    if (version->is_number_unsigned()) {
        // Raising a negative `current` to 0 keeps the cast from turning it into a huge unsigned
        // number that no version could exceed.
        return version->get<std::uint64_t>() > static_cast<std::uint64_t>(std::max<std::int64_t>(current, 0));
    }
    if (version->is_number_integer()) {
        return version->get<std::int64_t>() > current;
    }
    if (!version->is_number_float()) {
        return false;
    }
    const double number = version->get<double>();
    // With `current` 1, a version of 2.0 is newer, while 1.5 is not because it is not whole.
    return number == std::trunc(number) && number > static_cast<double>(current);
}

double toDouble(const nlohmann::json& value, std::string_view key)
{
    if (!value.is_number()) {
        fail(key, "is not a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        fail(key, "is not a finite number");
    }
    return number;
}

float toSingle(const nlohmann::json& value, std::string_view key)
{
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(toDouble(value, key), -largest, largest));
}

bool toBool(const nlohmann::json& value, std::string_view key)
{
    if (!value.is_boolean()) {
        fail(key, "is not a boolean");
    }
    return value.get<bool>();
}

// The reference points into `value` and must not outlive it; requiredString() and optionalString()
// return copies.
const std::string& toString(const nlohmann::json& value, std::string_view key)
{
    if (!value.is_string()) {
        fail(key, "is not a string");
    }
    return value.get_ref<const std::string&>();
}

Uuid toUuid(const nlohmann::json& value, std::string_view key)
{
    const auto id = Uuid::parse(toString(value, key));
    if (!id) {
        fail(key, "is not a UUID");
    }
    return *id;
}

const nlohmann::json& toArray(const nlohmann::json& value, std::string_view key)
{
    if (!value.is_array()) {
        fail(key, "is not an array");
    }
    return value;
}

std::int64_t requiredInt(const nlohmann::json& object, std::string_view key)
{
    return toInt(required(object, key), key);
}

double requiredDouble(const nlohmann::json& object, std::string_view key)
{
    return toDouble(required(object, key), key);
}

float requiredSingle(const nlohmann::json& object, std::string_view key)
{
    return toSingle(required(object, key), key);
}

bool requiredBool(const nlohmann::json& object, std::string_view key)
{
    return toBool(required(object, key), key);
}

std::string requiredString(const nlohmann::json& object, std::string_view key)
{
    return toString(required(object, key), key);
}

Uuid requiredUuid(const nlohmann::json& object, std::string_view key)
{
    return toUuid(required(object, key), key);
}

std::optional<std::int64_t> optionalInt(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = member(object, key);
    return value ? std::optional(toInt(*value, key)) : std::nullopt;
}

std::optional<double> optionalDouble(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = member(object, key);
    return value ? std::optional(toDouble(*value, key)) : std::nullopt;
}

std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = member(object, key);
    return value ? std::optional(toBool(*value, key)) : std::nullopt;
}

std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = member(object, key);
    return value ? std::optional(toString(*value, key)) : std::nullopt;
}

// Widens a float by way of its shortest decimal text, so that JSON shows the number as it would be
// written by hand: 0.1f gives 0.1, where a plain cast would give 0.10000000149011612. Infinities
// and NaN are only cast.
double jsonFloat(float value)
{
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double widened = 0;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

} // namespace qv::jsonfields
