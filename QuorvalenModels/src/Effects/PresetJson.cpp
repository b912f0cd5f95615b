/*
 * Converts presets, with their effects and plugins, between structs and JSON. The preset functions
 * call those for effects and plugins on each list element, and the date goes through a pair of
 * helpers that handle two forms. The caller chooses the date form, and must read with the form
 * used to write, because it is not detected from the data. Readers throw JsonReadError on the bad
 * dates, codes and Base64 they check here, so no half-filled preset is returned in those cases.
 */
#include "QuorvalenModels/Effects/PresetJson.h"

#include "Base64.h"
#include "FloatDictionaryJson.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace qv {
namespace {

using namespace std::chrono;

// 2001-01-01 00:00:00 UTC in seconds since 1970.
constexpr seconds referenceEpoch{978307200};

// A timestamp counts nanoseconds in 64 bits, from about 1678 to 2262. Dates in seconds
// since 2001 are taken only inside that span, a second in from either end so that
// rounding to the microsecond cannot step outside.
constexpr double earliestSecondsSince2001 =
    static_cast<double>((ceil<seconds>(Timestamp::min().time_since_epoch()) - referenceEpoch).count() + 1);
// The whole seconds are rounded down so that the bound stays inside the span: 9223372036 -
// 978307200 - 1 gives 8245064835.
constexpr double latestSecondsSince2001 =
    static_cast<double>((floor<seconds>(Timestamp::max().time_since_epoch()) - referenceEpoch).count() - 1);

// Anything finer than a microsecond is cut off before the division. Half past the first second of
// 2001 gives 1500000 microseconds and so 1.5.
double secondsSince2001(Timestamp time)
{
    const auto micros = duration_cast<microseconds>(time.time_since_epoch() - referenceEpoch).count();
    return static_cast<double>(micros) / 1e6;
}

// Rounds to the nearest microsecond, so that a decimal stored as a nearby double comes back as the
// intended time: 0.1234567 becomes 123457 microseconds. The value must already be within the
// bounds above, or the conversion to nanoseconds could overflow.
Timestamp fromSecondsSince2001(double value)
{
    const auto micros = static_cast<std::int64_t>(std::llround(value * 1e6));
    return Timestamp(duration_cast<Timestamp::duration>(microseconds(micros) + referenceEpoch));
}

} // namespace

// The result is a JSON string in the ISO form and a JSON number in the other.
nlohmann::json presetDateJson(Timestamp time, PresetDateForm form)
{
    if (form == PresetDateForm::iso8601) {
        return formatIsoDate(time);
    }
    return secondsSince2001(time);
}

// Takes the whole preset object, not the date alone, so that a missing or mistyped createdAt is
// reported under its key.
Timestamp presetDateFromJson(const nlohmann::json& object, PresetDateForm form)
{
    if (form == PresetDateForm::secondsSince2001) {
        const double seconds = jsonfields::requiredDouble(object, "createdAt");
        // Tested before any conversion, since the multiplication and the cast behind it have no
        // check of their own. Written as a negated range so that a NaN, which fails both
        // comparisons, is refused too.
        if (!(seconds >= earliestSecondsSince2001 && seconds <= latestSecondsSince2001)) {
            throw JsonReadError("createdAt: date out of range");
        }
        return fromSecondsSince2001(seconds);
    }
    const std::string text = jsonfields::requiredString(object, "createdAt");
    const auto date = parseIsoDate(text);
    if (!date) {
        throw JsonReadError("createdAt: not an ISO-8601 date");
    }
    return *date;
}

namespace {

// Reads a code as a signed 64-bit number first, so that negative and oversized input can be seen
// and refused rather than wrapped by the cast.
std::uint32_t requiredCode(const nlohmann::json& object, std::string_view key)
{
    const std::int64_t value = jsonfields::requiredInt(object, key);
    // The largest code accepted is 4294967295; 4294967296 and -1 both throw.
    if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) {
        throw JsonReadError(std::string(key) + ": not a 32-bit component code");
    }
    return static_cast<std::uint32_t>(value);
}

// Applies read to each element in order and keeps that order. An exception from read leaves the
// function, so one bad element rejects the whole list. The key is passed on to the array check.
template <typename T, typename Read>
std::vector<T> readList(const nlohmann::json& array, std::string_view key, Read read)
{
    std::vector<T> out;
    for (const nlohmann::json& element : jsonfields::toArray(array, key)) {
        out.push_back(read(element));
    }
    return out;
}

} // namespace

nlohmann::json toJson(const EffectState& effect)
{
    return {{"name", effect.name},
            {"enabled", effect.enabled},
            {"parameters", floatDictionaryJson<nlohmann::json>(effect.parameters)}};
}

// The two optional parts, state and uri, are written when there is something to write, and
// pluginStateFromJson accepts their absence.
nlohmann::json toJson(const PluginState& plugin)
{
    nlohmann::json json{{"type", plugin.type},
                        {"subType", plugin.subType},
                        {"manufacturer", plugin.manufacturer},
                        {"name", plugin.name},
                        {"bypass", plugin.bypass}};
    if (plugin.state) {
        json["state"] = encodeBase64(*plugin.state);
    }
    // An empty uri stands for none: the key is left out, and the reader turns a missing key back
    // into an empty string.
    if (!plugin.uri.empty()) {
        json["uri"] = plugin.uri;
    }
    return json;
}

// Keys that presetFromJson requires are written in the initial list, and the optional ones are
// added after it when set.
nlohmann::json toJson(const Preset& preset, PresetDateForm dateForm)
{
    using jsonfields::jsonFloat;
    nlohmann::json json{{"id", preset.id.toString()},
                        {"name", preset.name},
                        {"isFactory", preset.isFactory},
                        {"createdAt", presetDateJson(preset.createdAt, dateForm)},
                        {"ampModel", preset.ampModel},
                        {"ampGain", jsonFloat(preset.ampGain)},
                        {"ampBass", jsonFloat(preset.ampBass)},
                        {"ampMid", jsonFloat(preset.ampMid)},
                        {"ampTreble", jsonFloat(preset.ampTreble)},
                        {"ampDrive", jsonFloat(preset.ampDrive)},
                        {"ampMaster", jsonFloat(preset.ampMaster)},
                        {"ampBlend", jsonFloat(preset.ampBlend)},
                        {"cabEnabled", preset.cabEnabled},
                        {"cabType", preset.cabType},
                        {"effects", nlohmann::json::array()}};
    // The effects key starts as an empty array, so a preset without effects still has the key that
    // the reader requires.
    for (const EffectState& effect : preset.effects) {
        json["effects"].push_back(toJson(effect));
    }
    // No list and an empty list stay distinct: the first leaves the key out, the second writes an
    // empty array. Without the explicit array an empty list would come out as null.
    if (preset.plugins) {
        json["plugins"] = nlohmann::json::array();
        for (const PluginState& plugin : *preset.plugins) {
            json["plugins"].push_back(toJson(plugin));
        }
    }
    if (preset.pluginsBeforeBuiltIn) {
        json["pluginsBeforeBuiltIn"] = *preset.pluginsBeforeBuiltIn;
    }
    if (preset.chain) {
        json["chain"] = *preset.chain;
    }
    return json;
}

// All three fields are required; nothing is defaulted.
EffectState effectStateFromJson(const nlohmann::json& json)
{
    using namespace jsonfields;
    const nlohmann::json& object = jsonfields::object(json, "effect");
    EffectState effect;
    effect.name = requiredString(object, "name");
    effect.enabled = requiredBool(object, "enabled");
    effect.parameters = requiredFloatDictionary(object, "parameters");
    return effect;
}

// The three codes must fit 32 bits, and the name and bypass flag are required.
PluginState pluginStateFromJson(const nlohmann::json& json)
{
    using namespace jsonfields;
    const nlohmann::json& object = jsonfields::object(json, "plugin");
    PluginState plugin;
    plugin.type = requiredCode(object, "type");
    plugin.subType = requiredCode(object, "subType");
    plugin.manufacturer = requiredCode(object, "manufacturer");
    plugin.name = requiredString(object, "name");
    plugin.bypass = requiredBool(object, "bypass");
    if (const auto text = optionalString(object, "state")) {
        // The decoder returns an optional that goes straight into the field, so an empty one after
        // text was found means a failed decode. It must throw here, or the damaged state would
        // look like a plugin that has none.
        plugin.state = decodeBase64(*text);
        if (!plugin.state) {
            throw JsonReadError("state: not Base64");
        }
    }
    plugin.uri = optionalString(object, "uri").value_or(std::string());
    return plugin;
}

// Mirrors toJson key by key, so a key added on one side must be added on the other. A new required
// key would make presets stored earlier unreadable, which is why later additions fit better as
// optional ones.
Preset presetFromJson(const nlohmann::json& json, PresetDateForm dateForm)
{
    using namespace jsonfields;
    const nlohmann::json& object = jsonfields::object(json, "preset");
    Preset preset;
    preset.id = requiredUuid(object, "id");
    preset.name = requiredString(object, "name");
    preset.isFactory = requiredBool(object, "isFactory");
    preset.createdAt = presetDateFromJson(object, dateForm);
    preset.ampModel = requiredString(object, "ampModel");
    preset.ampGain = jsonfields::requiredSingle(object, "ampGain");
    preset.ampBass = jsonfields::requiredSingle(object, "ampBass");
    preset.ampMid = jsonfields::requiredSingle(object, "ampMid");
    preset.ampTreble = jsonfields::requiredSingle(object, "ampTreble");
    preset.ampDrive = jsonfields::requiredSingle(object, "ampDrive");
    preset.ampMaster = jsonfields::requiredSingle(object, "ampMaster");
    preset.ampBlend = jsonfields::requiredSingle(object, "ampBlend");
    preset.cabEnabled = requiredBool(object, "cabEnabled");
    preset.cabType = requiredString(object, "cabType");
    preset.effects = readList<EffectState>(required(object, "effects"), "effects", effectStateFromJson);
    // The field stays unset when no member is found, which keeps the distinction that toJson
    // writes.
    if (const nlohmann::json* plugins = member(object, "plugins")) {
        preset.plugins = readList<PluginState>(*plugins, "plugins", pluginStateFromJson);
    }
    preset.pluginsBeforeBuiltIn = optionalBool(object, "pluginsBeforeBuiltIn");
    if (const nlohmann::json* chain = member(object, "chain")) {
        preset.chain = readList<std::string>(*chain, "chain",
                                             [](const nlohmann::json& v) { return toString(v, "chain"); });
    }
    return preset;
}

} // namespace qv
