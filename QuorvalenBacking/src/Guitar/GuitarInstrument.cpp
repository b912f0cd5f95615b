/*
 * Reads the description of a sampled guitar from JSON and finds the recordings that suit a stroke.
 * Reading is all or nothing: one missing key or wrong type makes the whole result empty. The
 * lookup goes by string, fret and kind, falls back to tenue recordings, then settles on a single
 * loudness layer and returns its samples with a gain that makes up part of the velocity
 * difference.
 */
#include "QuorvalenBacking/Guitar/GuitarInstrument.h"
#include "QuorvalenBacking/Core/SampleBounds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

struct GuitarLayer {
    std::string_view name;
    int velocity;
};

// Quietest first: wantedLayer returns an index into this table, and candidates measures the
// distance between layers in these indices.
constexpr std::array<GuitarLayer, 3> guitarLayers{{{"doux", 55}, {"moyen", 85}, {"fort", 112}}};
// Indexed by the value of Kind, so the order must follow the enum; the same words are matched
// against the kinds in the JSON.
constexpr std::array<std::string_view, 3> guitarKindNames{"tenue", "etouffee", "morte"};

// The type and the range are checked before the value is taken: a huge float read as an
// integer overflows.
int integerOf(const nlohmann::json& value)
{
    if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min()
        || value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        // Raised as the JSON library's own exception so that the catch in fromJson handles it
        // along with parsing errors. A whole number written as 3.0 ends here too, being stored as
        // a float.
        throw nlohmann::json::type_error::create(302, "not an integer of the expected range", &value);
    }
    return static_cast<int>(value.get<std::int64_t>());
}

GuitarInstrument::Sample sampleFromJson(const nlohmann::json& json)
{
    GuitarInstrument::Sample sample;
    sample.string = integerOf(json.at("string"));
    sample.fret = integerOf(json.at("fret"));
    sample.midi = integerOf(json.at("midi"));
    sample.kind = json.at("kind").get<std::string>();
    sample.layer = json.at("layer").get<std::string>();
    sample.played = json.at("played").get<std::string>();
    sample.file = json.at("file").get<std::string>();
    sample.tune = json.at("tune").get<double>();
    sample.peakDB = json.at("peakDB").get<double>();
    sample.seconds = json.at("seconds").get<double>();
    return sample;
}

int wantedLayer(int velocity)
{
    return velocity < 70 ? 0 : velocity < 100 ? 1 : 2;
}

} // namespace

std::string_view rawValue(GuitarInstrument::Kind kind)
{
    return guitarKindNames[static_cast<std::size_t>(kind)];
}

std::optional<GuitarInstrument::Kind> guitarKindFromRawValue(std::string_view text)
{
    for (std::size_t i = 0; i < guitarKindNames.size(); ++i) {
        if (guitarKindNames[i] == text) {
            return static_cast<GuitarInstrument::Kind>(i);
        }
    }
    return std::nullopt;
}

std::optional<GuitarInstrument> GuitarInstrument::fromJson(std::string_view text)
{
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        GuitarInstrument instrument;
        instrument.name = json.at("name").get<std::string>();
        instrument.sampleRate = json.at("sampleRate").get<double>();
        instrument.channels = integerOf(json.at("channels"));
        // Iterating a lone JSON value visits it once, so without this check a plain number would
        // pass as a list of one.
        if (!json.at("openStrings").is_array() || !json.at("samples").is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& open : json.at("openStrings")) {
            instrument.openStrings.push_back(integerOf(open));
        }
        for (const nlohmann::json& sample : json.at("samples")) {
            instrument.samples.push_back(sampleFromJson(sample));
        }
        if (instrument.samples.empty() || instrument.samples.size() > maximumSampleFiles
            || !(instrument.sampleRate > 0)) {
            return std::nullopt;
        }
        return instrument;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<GuitarInstrument::Candidates> GuitarInstrument::candidates(int string, int fret, Kind kind,
                                                                         int velocity,
                                                                         const std::vector<Sample>& samples)
{
    const auto matching = [&](std::string_view wantedKind, bool anyFret) {
        std::vector<Sample> kept;
        std::copy_if(samples.begin(), samples.end(), std::back_inserter(kept), [&](const Sample& sample) {
            return sample.string == string && sample.kind == wantedKind && (anyFret || sample.fret == fret);
        });
        return kept;
    };
    // A morte stroke matches any fret of its string; the tenue fallback below asks for the exact
    // fret again.
    std::vector<Sample> kept = matching(rawValue(kind), kind == Kind::morte);
    if (kept.empty() && kind != Kind::tenue) {
        kept = matching("tenue", false);
    }
    const int wanted = wantedLayer(velocity);
    std::optional<int> chosen;
    for (int index = 0; index < static_cast<int>(guitarLayers.size()); ++index) {
        const bool present = std::any_of(kept.begin(), kept.end(), [&](const Sample& sample) {
            return sample.layer == guitarLayers[static_cast<std::size_t>(index)].name;
        });
        // Because of the <=, a tie goes to the louder layer. Velocity 85 wants index 1; if just
        // doux and fort are present, both lie one step away and fort wins.
        if (present && (!chosen || std::abs(index - wanted) <= std::abs(*chosen - wanted))) {
            chosen = index;
        }
    }
    // No sample fits this string and fret, or none that fits carries a known layer name.
    if (!chosen) {
        return std::nullopt;
    }
    const GuitarLayer& layer = guitarLayers[static_cast<std::size_t>(*chosen)];
    Candidates result;
    result.layer = std::string(layer.name);
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(result.samples),
                 [&](const Sample& sample) { return sample.layer == layer.name; });
    // In the tie above, velocity 85 on fort gives (85 - 112) * 0.12 = -3.24; the clamp holds wider
    // gaps to 4 either way.
    result.gain = std::clamp((velocity - layer.velocity) * 0.12, -4.0, 4.0);
    return result;
}

} // namespace qv
