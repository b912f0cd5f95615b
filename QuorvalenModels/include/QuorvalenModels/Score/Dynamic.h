#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// A dynamic mark, softest first.
enum class Dynamic { ppp, pp, p, mp, mf, f, ff, fff };

inline constexpr std::array allDynamics{Dynamic::ppp, Dynamic::pp, Dynamic::p,  Dynamic::mp,
                                        Dynamic::mf,  Dynamic::f,  Dynamic::ff, Dynamic::fff};

std::string_view name(Dynamic dynamic);
/// The MIDI-style velocity of the mark: ppp 16/127 … fff 1.
float velocity(Dynamic dynamic);
/// Trimmed, lower-cased text matched against the names; none otherwise.
std::optional<Dynamic> parseDynamic(std::string_view text);

nlohmann::json toJson(Dynamic dynamic);
/// Throws JsonReadError for a wrong type or an unknown name.
Dynamic dynamicFromJson(const nlohmann::json& value);

} // namespace qv
