/*
 * Models a tempo with its time signature, and signature changes at later measures, with their JSON
 * forms and a hash. Constructors and readers bring numbers into range before storing them. Beats
 * per minute count quarter notes whatever the signature's unit, so durations are first converted
 * to quarters and then to seconds.
 */
#include "QuorvalenModels/Score/Tempo.h"

#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv {

namespace {

double clampedBPM(double bpm)
{
    // NaN fails both comparisons in std::clamp and would come back unchanged, so it is replaced
    // beforehand.
    if (std::isnan(bpm)) {
        return Tempo::minimumBPM;
    }
    return std::clamp(bpm, Tempo::minimumBPM, Tempo::maximumBPM);
}

// A missing grouping and one with more than 32 parts both give nullopt.
std::optional<std::vector<int>> groupingFromJson(const nlohmann::json& json)
{
    const auto* stored = jsonfields::member(json, "grouping");
    if (stored == nullptr) {
        return std::nullopt;
    }
    // Clamping happens in 64 bits before the cast; otherwise 4294967298 could wrap to a plausible
    // 2.
    std::vector<int> grouping;
    for (const auto& part : jsonfields::toArray(*stored, "grouping")) {
        // Parts beyond 33 can never add up to a valid beat count; clamping keeps them invalid.
        grouping.push_back(
            static_cast<int>(std::clamp<std::int64_t>(jsonfields::toInt(part, "grouping"), -1, 33)));
        if (grouping.size() > 32) {
            return std::nullopt; // more parts than beats: never a valid grouping
        }
    }
    return grouping;
}

// A raw value that matches no rhythmic value falls back to a quarter.
RhythmicValue unitFromRaw(std::int64_t raw)
{
    return rhythmicValueFromRaw(raw).value_or(RhythmicValue::quarter);
}

void writeGrouping(nlohmann::json& json, const TimeSignature& signature)
{
    if (signature.grouping()) {
        json["grouping"] = *signature.grouping();
    }
}

} // namespace

Tempo::Tempo(double bpm, TimeSignature signature) : bpm_(clampedBPM(bpm)), signature_(std::move(signature)) {}

Tempo::Tempo(double bpm, std::int64_t beats)
    : Tempo(bpm, TimeSignature(clampedBeats(beats), RhythmicValue::quarter))
{
}

// Keeps the unit, but passes no grouping on to the new signature.
void Tempo::setBeatsPerMeasure(std::int64_t beats)
{
    signature_ = TimeSignature(clampedBeats(beats), signature_.unit());
}

// The signature is a parameter, so a measure under a changed signature can be timed at this tempo.
// Six eighths at 120 last 6 * 0.5 * 60 / 120 = 1.5 seconds.
double Tempo::measureSeconds(const TimeSignature& signature) const
{
    return signature.beats() * lengthInQuarters(signature.unit()) * 60.0 / bpm_;
}

// The pulse is the first beat group, or a single unit if there are no groups. With eighths grouped
// 3 and 3 it spans 1.5 quarters, which at 90 lasts one second.
Tempo::Pulse Tempo::pulse() const
{
    const std::vector<int> groups = signature_.beatGroups();
    const int first = groups.empty() ? 1 : groups.front();
    const double quarters = first * lengthInQuarters(signature_.unit());
    return {quarters * 60.0 / bpm_, quarters};
}

// A change takes effect at measure 2 at the earliest; lower numbers are raised to 2.
SignatureChange::SignatureChange(std::int64_t measure, TimeSignature signature)
    : measure(std::max<std::int64_t>(measure, 2)), signature(std::move(signature))
{
}

// Limits the count while it is still 64 bits wide, so a huge stored number becomes 32 instead of
// wrapping in the cast.
int clampedBeats(std::int64_t beats)
{
    return static_cast<int>(std::clamp<std::int64_t>(beats, 1, 32));
}

nlohmann::json toJson(const Tempo& tempo)
{
    nlohmann::json json{{"bpm", tempo.bpm()},
                        {"beatsPerMeasure", tempo.signature().beats()},
                        {"unitValue", rawValue(tempo.signature().unit())}};
    writeGrouping(json, tempo.signature());
    return json;
}

// Only the bpm is required. A missing beat count reads as 4, and the constructor clamps the bpm.
Tempo tempoFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "tempo");
    const double bpm = requiredDouble(json, "bpm");
    const int beats = clampedBeats(optionalInt(json, "beatsPerMeasure").value_or(4));
    const RhythmicValue unit = unitFromRaw(optionalInt(json, "unitValue").value_or(64));
    return {bpm, TimeSignature(beats, unit, groupingFromJson(json))};
}

nlohmann::json toJson(const SignatureChange& change)
{
    nlohmann::json json{{"measure", change.measure},
                        {"beats", change.signature.beats()},
                        {"unitValue", rawValue(change.signature.unit())}};
    writeGrouping(json, change.signature);
    return json;
}

// Unlike in tempoFromJson(), the beat count and unit must be present; the grouping stays optional.
SignatureChange signatureChangeFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "signatureChanges");
    const std::int64_t measure = checkedMeasure(requiredInt(json, "measure"), "measure");
    const int beats = clampedBeats(requiredInt(json, "beats"));
    const RhythmicValue unit = unitFromRaw(requiredInt(json, "unitValue"));
    return {measure, TimeSignature(beats, unit, groupingFromJson(json))};
}

} // namespace qv

std::size_t std::hash<qv::Tempo>::operator()(const qv::Tempo& tempo) const noexcept
{
    // Zero and negative zero compare equal, so both are hashed as 0.0 to give equal tempos equal
    // hashes.
    const double bpm = tempo.bpm() == 0 ? 0.0 : tempo.bpm();
    return std::hash<double>{}(bpm)*31 + std::hash<qv::TimeSignature>{}(tempo.signature());
}
