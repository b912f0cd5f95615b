/*
 * Applies an attack and a length to playback, and translates them into MusicXML names,
 * localization keys and JSON. The two are independent: attack changes only the velocity, and
 * length only the sounding duration. The name functions supply the words for both JSON directions,
 * so changing one would make values already saved under the old word unreadable.
 */
#include "QuorvalenModels/Score/Articulation.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

namespace {

// The overload of name is chosen by the enum type, so one template serves attacks and lengths. The
// match is exact, including case.
template <typename Enum, std::size_t N>
std::optional<Enum> caseNamed(const std::array<Enum, N>& cases, std::string_view text)
{
    for (Enum value : cases) {
        if (name(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

float Articulation::scaledVelocity(Attack attack, float velocity)
{
    const float v = std::clamp(velocity, 0.0f, 1.0f);
    float gain = 1.0f;
    float lift = 0.0f;
    if (attack == Attack::accent) {
        gain = 1.25f;
        lift = 0.5f;
    } else if (attack == Attack::marcato) {
        gain = 1.4f;
        lift = 0.8f;
    }
    // Takes the smaller of a gain and a lift toward 1, so loud notes still grow without flattening
    // at the top. With an accent, 0.5 becomes 0.625 through the gain, and 0.9 becomes 0.95 through
    // the lift. Without an attack the velocity is unchanged, except that the floor raises 0 to
    // 0.01.
    return std::clamp(std::min(gain * v, v + (1.0f - v) * lift), 0.01f, 1.0f);
}

double Articulation::gateFactor(Length length)
{
    switch (length) {
    case Length::normal:
        return 0.9;
    case Length::staccato:
        return 0.5;
    case Length::staccatissimo:
        return 0.25;
    case Length::tenuto:
        return 1.0;
    case Length::portato:
        return 0.75;
    }
    return 0.9;
}

// The floor can exceed the written duration: 0.01 played staccato would be 0.005 but stays 0.01.
double Articulation::gatedDuration(Length length, double duration)
{
    return std::max(duration * gateFactor(length), 0.01);
}

std::vector<std::string> Articulation::musicXMLNames() const
{
    std::vector<std::string> names;
    if (attack == Attack::accent) {
        names.emplace_back("accent");
    } else if (attack == Attack::marcato) {
        names.emplace_back("strong-accent");
    }
    // MusicXML calls portato detached-legato; the other lengths already share its names, and
    // normal adds nothing.
    if (length == Length::portato) {
        names.emplace_back("detached-legato");
    } else if (length != Length::normal) {
        names.emplace_back(name(length));
    }
    return names;
}

std::vector<std::string> Articulation::localizationKeys() const
{
    std::vector<std::string> keys;
    if (attack != Attack::none) {
        keys.push_back("articulation.attack." + std::string(name(attack)));
    }
    if (length != Length::normal) {
        keys.push_back("articulation.length." + std::string(name(length)));
    }
    return keys;
}

std::string_view name(Articulation::Attack attack)
{
    switch (attack) {
    case Articulation::Attack::none:
        return "none";
    case Articulation::Attack::accent:
        return "accent";
    case Articulation::Attack::marcato:
        return "marcato";
    }
    return {};
}

std::string_view name(Articulation::Length length)
{
    switch (length) {
    case Articulation::Length::normal:
        return "normal";
    case Articulation::Length::staccato:
        return "staccato";
    case Articulation::Length::staccatissimo:
        return "staccatissimo";
    case Articulation::Length::tenuto:
        return "tenuto";
    case Articulation::Length::portato:
        return "portato";
    }
    return {};
}

std::optional<Articulation::Attack> attackNamed(std::string_view text)
{
    return caseNamed(Articulation::allAttacks, text);
}

std::optional<Articulation::Length> lengthNamed(std::string_view text)
{
    return caseNamed(Articulation::allLengths, text);
}

// Default values are left out, so a plain articulation becomes an empty object, which reads back
// as the defaults.
nlohmann::json toJson(const Articulation& articulation)
{
    nlohmann::json json = nlohmann::json::object();
    if (articulation.attack != Articulation::Attack::none) {
        json["attack"] = name(articulation.attack);
    }
    if (articulation.length != Articulation::Length::normal) {
        json["length"] = name(articulation.length);
    }
    return json;
}

Articulation articulationFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "articulation");
    Articulation articulation;
    if (const auto attack = optionalString(json, "attack")) {
        // An unknown word falls back to the default instead of making the whole document fail to
        // load.
        articulation.attack = attackNamed(*attack).value_or(Articulation::Attack::none);
    }
    if (const auto length = optionalString(json, "length")) {
        articulation.length = lengthNamed(*length).value_or(Articulation::Length::normal);
    }
    return articulation;
}

} // namespace qv
