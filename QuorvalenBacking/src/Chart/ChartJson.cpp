/*
 * Converts charts to and from JSON. Writing and reading mirror each other level by level: chart,
 * bars, then chords, meter and drum settings. An optional without a value is left out of the
 * object, and a missing key reads back as an empty optional, so absence stays distinct from an
 * empty list or map. An unknown enum name or an impossible meter leaves the readers as an
 * exception, while a chart that could be read is handed to ChordChart::make, whose ValidatedChart
 * is returned.
 */
#include "QuorvalenBacking/Chart/ChartJson.h"

#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Storage/JsonFields.h>

#include <utility>

namespace qv {

namespace json = jsonfields;

namespace {

// An empty optional writes no key at all, not a null. The value must be one nlohmann::json
// converts by itself, such as a string, number, string list or string-keyed map; enums go through
// putRaw, and meters and drums through toJson.
template <typename Value>
void putOptional(nlohmann::json& object, const char* key, const std::optional<Value>& value)
{
    if (value) {
        object[key] = *value;
    }
}

// Stores the enum by its raw name, not its number, so the stored form does not depend on the order
// of the enumerators.
template <typename Enum>
void putRaw(nlohmann::json& object, const char* key, const std::optional<Enum>& value)
{
    if (value) {
        object[key] = std::string(rawValue(*value));
    }
}

// fromRaw returns an optional; an empty one becomes a JsonReadError that names the key, for
// instance "jump" holds an unknown value.
template <typename Enum, typename FromRaw>
Enum enumFrom(const nlohmann::json& value, std::string_view key, FromRaw fromRaw)
{
    const auto parsed = fromRaw(json::toString(value, key));
    if (!parsed) {
        throw JsonReadError("\"" + std::string(key) + "\" holds an unknown value");
    }
    return *parsed;
}

// A missing key gives nullopt, but a key with an unknown name still throws through enumFrom
// instead of passing as absent.
template <typename Enum, typename FromRaw>
std::optional<Enum> optionalEnum(const nlohmann::json& object, std::string_view key, FromRaw fromRaw)
{
    const auto* value = json::member(object, key);
    return value == nullptr ? std::nullopt : std::optional(enumFrom<Enum>(*value, key, fromRaw));
}

template <typename Value, typename Read>
std::optional<std::map<std::string, Value>> optionalMap(const nlohmann::json& object, std::string_view key,
                                                        Read read)
{
    const auto* value = json::member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::map<std::string, Value> map;
    for (const auto& [entryKey, entry] : json::object(*value, key).items()) {
        // The reader gets the name of the whole map, not of the entry, so an unknown value inside
        // "parts" is reported under "parts". An object without entries gives an empty map, not
        // nullopt.
        map.emplace(entryKey, read(entry, key));
    }
    return map;
}

std::optional<std::vector<std::string>> optionalStrings(const nlohmann::json& object, std::string_view key)
{
    const auto* value = json::member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> strings;
    for (const auto& entry : json::toArray(*value, key)) {
        strings.push_back(json::toString(entry, key));
    }
    return strings;
}

// Has the two-argument shape that optionalMap calls, for maps whose values are text.
std::string stringOf(const nlohmann::json& value, std::string_view key)
{
    return json::toString(value, key);
}

nlohmann::json toJson(const ChartChord& chord)
{
    return {{"beat", chord.beat}, {"symbol", chord.symbol}};
}

ChartChord chordFromJson(const nlohmann::json& value)
{
    const auto& object = json::object(value, "chords");
    // The beat is taken as it stands; whether it fits the bar's meter is not checked at this
    // level.
    return {json::requiredInt(object, "beat"), json::requiredString(object, "symbol")};
}

} // namespace

nlohmann::json toJson(const Meter& meter)
{
    return {{"numerator", meter.numerator},
            {"denominator", meter.denominator},
            {"pulses", meter.pulses},
            {"pulseDivisor", meter.pulseDivisor}};
}

// Serves both the chart's own meter and a meter change on a bar. A missing pulseDivisor counts as
// 1.
Meter meterFromJson(const nlohmann::json& value)
{
    const auto& object = json::object(value, "meter");
    const Meter meter{json::requiredInt(object, "numerator"), json::requiredInt(object, "denominator"),
                      json::requiredInt(object, "pulses"),
                      json::optionalInt(object, "pulseDivisor").value_or(1)};
    // Numerator, denominator and pulses must be at least 1 and the divisor 1, 2 or 4. So 6/8 with
    // 2 pulses passes, while 0 pulses or a divisor of 3 throws InvalidMeterError.
    const bool divisorKnown = meter.pulseDivisor == 1 || meter.pulseDivisor == 2 || meter.pulseDivisor == 4;
    if (meter.numerator < 1 || meter.denominator < 1 || meter.pulses < 1 || !divisorKnown) {
        throw InvalidMeterError();
    }
    return meter;
}

nlohmann::json toJson(const SectionDrums& settings)
{
    nlohmann::json object{{"feel", std::string(rawValue(settings.feel))}, {"crash", settings.crash}};
    putRaw(object, "energy", settings.energy);
    if (settings.parts) {
        // Filled by hand because the values are enums. Starting from object() writes an empty map
        // as {}, where a default json value would be written as null.
        nlohmann::json parts = nlohmann::json::object();
        for (const auto& [key, part] : *settings.parts) {
            parts[key] = std::string(rawValue(part));
        }
        object["parts"] = parts;
    }
    putOptional(object, "plays", settings.plays);
    putOptional(object, "drive", settings.drive);
    putOptional(object, "levels", settings.levels);
    putOptional(object, "schools", settings.schools);
    putOptional(object, "formation", settings.formation);
    putOptional(object, "percussion", settings.percussion);
    putOptional(object, "percussionDensity", settings.percussionDensity);
    return object;
}

// feel and crash must be present and the other settings may be missing. The keys here have to
// match those toJson writes, or a setting is lost on the way back.
SectionDrums sectionDrumsFromJson(const nlohmann::json& value)
{
    const auto& object = json::object(value, "drums");
    SectionDrums settings;
    settings.feel = enumFrom<DrumFeel>(json::required(object, "feel"), "feel", drumFeelFromRaw);
    settings.crash = json::requiredBool(object, "crash");
    settings.energy = optionalEnum<SectionEnergy>(object, "energy", sectionEnergyFromRaw);
    settings.parts =
        optionalMap<SectionPart>(object, "parts", [](const nlohmann::json& entry, std::string_view key) {
            return enumFrom<SectionPart>(entry, key, sectionPartFromRaw);
        });
    settings.plays = optionalMap<std::string>(object, "plays", stringOf);
    settings.drive = json::optionalBool(object, "drive");
    settings.levels = optionalMap<double>(object, "levels", json::toDouble);
    settings.schools = optionalMap<std::string>(object, "schools", stringOf);
    settings.formation = json::optionalString(object, "formation");
    settings.percussion = optionalStrings(object, "percussion");
    settings.percussionDensity = json::optionalString(object, "percussionDensity");
    return settings;
}

nlohmann::json toJson(const ChartBar& bar)
{
    nlohmann::json chords = nlohmann::json::array();
    for (const ChartChord& chord : bar.chords) {
        chords.push_back(toJson(chord));
    }
    // The flags are written even when false, because chartBarFromJson requires them.
    nlohmann::json object{{"chords", std::move(chords)}, {"repeatStart", bar.repeatStart},
                          {"segno", bar.segno},          {"coda", bar.coda},
                          {"toCoda", bar.toCoda},        {"fine", bar.fine}};
    putOptional(object, "section", bar.section);
    if (bar.meter) {
        object["meter"] = toJson(*bar.meter);
    }
    putOptional(object, "repeatEnd", bar.repeatEnd);
    putOptional(object, "ending", bar.ending);
    putRaw(object, "jump", bar.jump);
    if (bar.drums) {
        object["drums"] = toJson(*bar.drums);
    }
    putRaw(object, "hit", bar.hit);
    putOptional(object, "crashMark", bar.crashMark);
    return object;
}

ChartBar chartBarFromJson(const nlohmann::json& value)
{
    const auto& object = json::object(value, "bars");
    ChartBar bar;
    for (const auto& chord : json::toArray(json::required(object, "chords"), "chords")) {
        bar.chords.push_back(chordFromJson(chord));
    }
    bar.section = json::optionalString(object, "section");
    // A meter that is present but impossible throws and fails the whole chart; it is not dropped
    // in favour of the meter already in force.
    if (const auto* meter = json::member(object, "meter")) {
        bar.meter = meterFromJson(*meter);
    }
    bar.repeatStart = json::requiredBool(object, "repeatStart");
    bar.repeatEnd = json::optionalInt(object, "repeatEnd");
    bar.ending = json::optionalInt(object, "ending");
    bar.segno = json::requiredBool(object, "segno");
    bar.coda = json::requiredBool(object, "coda");
    bar.toCoda = json::requiredBool(object, "toCoda");
    bar.fine = json::requiredBool(object, "fine");
    bar.jump = optionalEnum<ChartJump>(object, "jump", chartJumpFromRaw);
    if (const auto* drums = json::member(object, "drums")) {
        bar.drums = sectionDrumsFromJson(*drums);
    }
    bar.hit = optionalEnum<BarHit>(object, "hit", barHitFromRaw);
    bar.crashMark = json::optionalBool(object, "crashMark");
    return bar;
}

nlohmann::json toJson(const ChordChart& chart)
{
    nlohmann::json bars = nlohmann::json::array();
    for (const ChartBar& bar : chart.bars) {
        bars.push_back(toJson(bar));
    }
    // Title, meter and bars are written unconditionally, and chordChartFromJson requires all
    // three.
    nlohmann::json object{{"title", chart.title}, {"meter", toJson(chart.meter)}, {"bars", std::move(bars)}};
    putOptional(object, "composer", chart.composer);
    putOptional(object, "style", chart.style);
    putOptional(object, "key", chart.key);
    putOptional(object, "tempo", chart.tempo);
    putOptional(object, "form", chart.form);
    return object;
}

// Bars are read first, then moved into make together with the chart-level fields. An exception
// from any reader ends the call before make runs, so make sees complete fields and reports its own
// verdict through the returned ValidatedChart.
ValidatedChart chordChartFromJson(const nlohmann::json& value)
{
    const auto& object = json::object(value, "chart");
    std::vector<ChartBar> bars;
    for (const auto& bar : json::toArray(json::required(object, "bars"), "bars")) {
        bars.push_back(chartBarFromJson(bar));
    }
    return ChordChart::make(json::requiredString(object, "title"), json::optionalString(object, "composer"),
                            json::optionalString(object, "style"), json::optionalString(object, "key"),
                            json::optionalDouble(object, "tempo"),
                            meterFromJson(json::required(object, "meter")), std::move(bars),
                            optionalStrings(object, "form"));
}

} // namespace qv
