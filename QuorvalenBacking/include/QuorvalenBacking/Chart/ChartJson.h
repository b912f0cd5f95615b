#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <nlohmann/json.hpp>

namespace qv {

/// The JSON form of a chord chart inside the backing-song documents. Absent optional fields
/// are left out; readers take a null as absent and ignore unknown keys. The readers throw
/// JsonReadError on a missing required key, a wrong type or an unknown enumeration value.
/// [any thread]

/// A stored meter no bar can have, refused on its key "pulses": the reader of the song names it
/// in the user's language.
class InvalidMeterError : public JsonReadError {
public:
    InvalidMeterError() : JsonReadError("\"pulses\": invalid meter") {}
};

nlohmann::json toJson(const Meter& meter);
/// Refuses a meter without positive numerator, denominator and pulses or with a pulse
/// divisor other than 1, 2 or 4 (InvalidMeterError).
Meter meterFromJson(const nlohmann::json& json);

nlohmann::json toJson(const SectionDrums& settings);
SectionDrums sectionDrumsFromJson(const nlohmann::json& json);

nlohmann::json toJson(const ChartBar& bar);
ChartBar chartBarFromJson(const nlohmann::json& json);

nlohmann::json toJson(const ChordChart& chart);
/// The chart read, validated like `ChordChart::make`.
ValidatedChart chordChartFromJson(const nlohmann::json& json);

} // namespace qv
