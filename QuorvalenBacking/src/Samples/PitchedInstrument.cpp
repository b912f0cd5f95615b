/*
 * Reads and writes the JSON description of a sampled instrument and decides which recording plays
 * a key. Parsing refuses a malformed description as a whole, never returning part of one. Picking
 * narrows the zones by key, then by velocity, then rotates through the chosen zone's files, and
 * returns the file with the playback ratio that brings it to the asked key.
 */
#include "QuorvalenBacking/Samples/PitchedInstrument.h"

#include "QuorvalenBacking/Core/SampleBounds.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace qv {

namespace {

// Failures are thrown as the JSON library's own exception type, so the single catch in fromJson
// handles them together with missing fields.
std::uint8_t velocityByte(const nlohmann::json& json, const char* key)
{
    // The type is checked before the value is taken: a huge float read as an integer overflows.
    const auto& field = json.at(key);
    if (!field.is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "velocity is not an integer", &json);
    }
    // An unsigned value past the signed range wraps to a negative one, refused below.
    const auto value = field.get<std::int64_t>();
    if (value < 0 || value > 255) {
        throw nlohmann::json::type_error::create(302, "velocity out of range", &json);
    }
    return static_cast<std::uint8_t>(value);
}

PitchedInstrument::Zone zoneFromJson(const nlohmann::json& json)
{
    // Checked first because the library would silently convert a fractional key to an integer.
    if (!json.at("lowKey").is_number_integer() || !json.at("highKey").is_number_integer()
        || !json.at("center").is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "key is not an integer", &json);
    }
    PitchedInstrument::Zone zone;
    zone.lowKey = json.at("lowKey").get<std::int64_t>();
    zone.highKey = json.at("highKey").get<std::int64_t>();
    zone.center = json.at("center").get<std::int64_t>();
    zone.tune = json.at("tune").get<double>();
    zone.lowVelocity = velocityByte(json, "lowVelocity");
    zone.highVelocity = velocityByte(json, "highVelocity");
    zone.files = json.at("files").get<std::vector<std::string>>();
    return zone;
}

// How far a velocity lies outside a zone's range; 0 inside.
int velocityDistance(const PitchedInstrument::Zone& zone, std::uint8_t velocity)
{
    if (velocity < zone.lowVelocity) {
        return zone.lowVelocity - velocity;
    }
    return velocity > zone.highVelocity ? velocity - zone.highVelocity : 0;
}

// In floating point: a description may hold any 64-bit keys, whose difference would overflow.
double keyDistance(std::int64_t center, std::int64_t key)
{
    return std::abs(static_cast<double>(center) - static_cast<double>(key));
}

} // namespace

std::optional<PitchedInstrument> PitchedInstrument::fromJson(std::string_view text)
{
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        PitchedInstrument instrument;
        instrument.name = json.at("name").get<std::string>();
        instrument.sampleRate = json.at("sampleRate").get<double>();
        instrument.release = json.at("release").get<double>();
        if (!json.at("zones").is_array()) {
            return std::nullopt;
        }
        std::size_t files = 0;
        for (const nlohmann::json& zone : json.at("zones")) {
            instrument.zones.push_back(zoneFromJson(zone));
            files += instrument.zones.back().files.size();
            // Counted across all zones and checked after each one, so an oversized description is
            // dropped without parsing the rest.
            if (files > maximumSampleFiles) {
                return std::nullopt;
            }
        }
        return instrument;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Writes the same field names that fromJson reads, so the two must be changed together.
std::string PitchedInstrument::toJson() const
{
    nlohmann::json json{{"name", name}, {"sampleRate", sampleRate}, {"release", release}};
    json["zones"] = nlohmann::json::array();
    for (const Zone& zone : zones) {
        json["zones"].push_back({{"lowKey", zone.lowKey},
                                 {"highKey", zone.highKey},
                                 {"center", zone.center},
                                 {"tune", zone.tune},
                                 {"lowVelocity", zone.lowVelocity},
                                 {"highVelocity", zone.highVelocity},
                                 {"files", zone.files}});
    }
    return json.dump(2);
}

// Gives nothing when there are no zones or the chosen zone lists no files. A key outside all zones
// still plays, from the zone with the nearest center.
std::optional<PitchedInstrument::Pick> PitchedInstrument::pick(std::int64_t key, std::uint8_t velocity,
                                                               std::int64_t index) const
{
    std::vector<const Zone*> candidates;
    for (const Zone& zone : zones) {
        if (zone.lowKey <= key && key <= zone.highKey) {
            candidates.push_back(&zone);
        }
    }
    if (candidates.empty()) {
        const Zone* nearest = nullptr;
        for (const Zone& zone : zones) {
            // The strict comparison keeps the first zone listed on a tie: for key 62 with centers
            // 60 and 64, whichever comes first wins.
            if (nearest == nullptr || keyDistance(zone.center, key) < keyDistance(nearest->center, key)) {
                nearest = &zone;
            }
        }
        if (nearest == nullptr) {
            return std::nullopt;
        }
        // All zones sharing that center are taken, not just the nearest one found, so that
        // velocity can still choose between them.
        for (const Zone& zone : zones) {
            if (zone.center == nearest->center) {
                candidates.push_back(&zone);
            }
        }
    }
    const Zone* chosen = candidates.front();
    for (const Zone* zone : candidates) {
        // A zone containing the velocity has distance 0. Where ranges overlap, the zone listed
        // first is kept.
        if (velocityDistance(*zone, velocity) < velocityDistance(*chosen, velocity)) {
            chosen = zone;
        }
    }
    if (chosen->files.empty()) {
        return std::nullopt;
    }
    const auto count = static_cast<std::int64_t>(chosen->files.size());
    // The second modulo brings negative indices into range: -1 with 3 files gives 2.
    const auto file = static_cast<std::size_t>(((index % count) + count) % count);
    // Tune is in cents, hence the division by 100. Key 62 with center 60 and tune 50 is 2.5
    // semitones, a ratio of about 1.155.
    const double semitones =
        static_cast<double>(key) - static_cast<double>(chosen->center) + chosen->tune / 100;
    return Pick{chosen->files[file], std::pow(2.0, semitones / 12)};
}

} // namespace qv
