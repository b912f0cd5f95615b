#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A note's articulation on two independent axes: how it is attacked and how long it sounds.
struct Articulation {
    enum class Attack { none, accent, marcato };
    enum class Length { normal, staccato, staccatissimo, tenuto, portato };

    Attack attack = Attack::none;
    Length length = Length::normal;

    static constexpr std::array allAttacks{Attack::none, Attack::accent, Attack::marcato};
    static constexpr std::array allLengths{Length::normal, Length::staccato, Length::staccatissimo,
                                           Length::tenuto, Length::portato};

    static Articulation plain() { return {}; }
    bool isPlain() const { return attack == Attack::none && length == Length::normal; }

    /// The velocity after the attack's gain and lift, in 0.01…1.
    static float scaledVelocity(Attack attack, float velocity);
    /// The fraction of a note's duration that sounds.
    static double gateFactor(Length length);
    /// duration × gate factor, never below 0.01 s.
    static double gatedDuration(Length length, double duration);

    /// MusicXML element names: the attack's, then the length's.
    std::vector<std::string> musicXMLNames() const;
    /// "articulation.attack.…" and "articulation.length.…" for the axes not at their default.
    std::vector<std::string> localizationKeys() const;

    friend bool operator==(const Articulation&, const Articulation&) = default;
};

std::string_view name(Articulation::Attack attack);
std::string_view name(Articulation::Length length);
std::optional<Articulation::Attack> attackNamed(std::string_view text);
std::optional<Articulation::Length> lengthNamed(std::string_view text);

/// Writes only the axes that differ from the default: the plain articulation is {}.
nlohmann::json toJson(const Articulation& articulation);
/// Unknown or missing names read as the default; a value of the wrong type throws JsonReadError.
Articulation articulationFromJson(const nlohmann::json& value);

} // namespace qv
