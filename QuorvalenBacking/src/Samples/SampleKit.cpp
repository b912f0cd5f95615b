/*
 * Turns a drum kit's JSON description into a `SampleKit` and back, and chooses which file plays
 * for a hit. Parsing is all or nothing: the helpers throw the JSON library's own exceptions on bad
 * input, and `fromJson` turns them into an empty result. `pick` then goes from articulation to
 * velocity layer to one of the layer's files.
 */
#include "QuorvalenBacking/Samples/SampleKit.h"

#include "QuorvalenBacking/Core/SampleBounds.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qv {

namespace {

std::uint8_t kitVelocity(const nlohmann::json& json, const char* key)
{
    const nlohmann::json& value = json.at(key);
    // The range is checked before narrowing, as 300 would otherwise wrap to 44. An unsigned number
    // too large for 64 signed bits turns negative here and is refused too.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 255) {
        throw nlohmann::json::type_error::create(302, "velocity is not an integer of 0 to 255", &json);
    }
    return static_cast<std::uint8_t>(value.get<std::int64_t>());
}

SampleKit::Articulation articulationFromJson(const nlohmann::json& json)
{
    SampleKit::Articulation articulation;
    articulation.name = json.at("name").get<std::string>();
    // The library can also loop over an object's values or a single scalar, so the loop alone
    // would not insist on a list.
    if (!json.at("layers").is_array()) {
        throw nlohmann::json::type_error::create(302, "layers are not a list", &json);
    }
    for (const nlohmann::json& layer : json.at("layers")) {
        articulation.layers.push_back({kitVelocity(layer, "lowVelocity"), kitVelocity(layer, "highVelocity"),
                                       layer.at("files").get<std::vector<std::string>>()});
    }
    return articulation;
}

} // namespace

std::optional<SampleKit> SampleKit::fromJson(std::string_view text)
{
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        SampleKit kit;
        kit.name = json.at("name").get<std::string>();
        kit.sampleRate = json.at("sampleRate").get<double>();
        // `items()` would accept a list as well and use its positions as names.
        if (!json.at("articulations").is_object()) {
            return std::nullopt;
        }
        for (const auto& [name, articulation] : json.at("articulations").items()) {
            kit.articulations.emplace(name, articulationFromJson(articulation));
        }
        // Counts every mention, so a file listed in two layers counts twice towards the limit.
        if (kit.fileCount() > maximumSampleFiles) {
            return std::nullopt;
        }
        // Gains are optional: with no key the field stays unset, while an empty object gives an
        // empty map. `toJson` keeps that difference.
        if (json.contains("gains")) {
            if (!json.at("gains").is_object()) {
                return std::nullopt;
            }
            kit.gains.emplace();
            for (const auto& [file, gain] : json.at("gains").items()) {
                kit.gains->emplace(file, gain.get<float>());
            }
        }
        return kit;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string SampleKit::toJson() const
{
    nlohmann::json json{{"name", name}, {"sampleRate", sampleRate}};
    // Set explicitly because an untouched value would be written as null, which `fromJson`
    // refuses.
    json["articulations"] = nlohmann::json::object();
    for (const auto& [key, articulation] : articulations) {
        nlohmann::json layers = nlohmann::json::array();
        for (const Layer& layer : articulation.layers) {
            layers.push_back({{"lowVelocity", layer.lowVelocity},
                              {"highVelocity", layer.highVelocity},
                              {"files", layer.files}});
        }
        json["articulations"][key] = {{"name", articulation.name}, {"layers", layers}};
    }
    if (gains) {
        json["gains"] = nlohmann::json::object();
        for (const auto& [file, gain] : *gains) {
            json["gains"][file] = gain;
        }
    }
    return json.dump(2);
}

// Finds the layer for the velocity, moves it by `shift` layers, then takes turns through its files
// by `index`. The result is empty for an unknown articulation, one without layers, or a chosen
// layer without files.
std::optional<std::string> SampleKit::pick(std::string_view name, std::uint8_t velocity, std::int64_t index,
                                           int shift) const
{
    const auto found = articulations.find(name);
    if (found == articulations.end() || found->second.layers.empty()) {
        return std::nullopt;
    }
    const std::vector<Layer>& layers = found->second.layers;
    const auto count = static_cast<std::int64_t>(layers.size());
    const auto holding = std::find_if(layers.begin(), layers.end(), [&](const Layer& layer) {
        return layer.lowVelocity <= velocity && velocity <= layer.highVelocity;
    });
    // The first layer holding the velocity wins. Otherwise, with layers 10–60 and 70–127, velocity
    // 5 takes the first, and 65, in the gap, takes the last.
    std::int64_t layer = holding != layers.end()                 ? holding - layers.begin()
                         : velocity < layers.front().lowVelocity ? 0
                                                                 : count - 1;
    // A shift past either end stays on the end layer.
    layer = std::clamp<std::int64_t>(layer + shift, 0, count - 1);
    const std::vector<std::string>& files = layers[static_cast<std::size_t>(layer)].files;
    if (files.empty()) {
        return std::nullopt;
    }
    const auto fileCount = static_cast<std::int64_t>(files.size());
    // `%` keeps the sign of a negative index, so the count is added and the remainder taken again:
    // with 3 files, index -1 gives 2 and index 4 gives 1.
    return files[static_cast<std::size_t>(((index % fileCount) + fileCount) % fileCount)];
}

std::size_t SampleKit::fileCount() const
{
    std::size_t count = 0;
    for (const auto& entry : articulations) {
        for (const Layer& layer : entry.second.layers) {
            count += layer.files.size();
        }
    }
    return count;
}

} // namespace qv
