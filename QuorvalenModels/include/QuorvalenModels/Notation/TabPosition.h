#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>

namespace qv {

/// Where a note is played: `string` indexes the tuning's string list (0 is the highest
/// string), `fret` 0 is the open string. Decoding accepts any integers.
struct TabPosition {
    std::int64_t string = 0;
    std::int64_t fret = 0;

    friend bool operator==(const TabPosition&, const TabPosition&) = default;
};

nlohmann::json toJson(const TabPosition& position);
/// Throws JsonReadError.
TabPosition tabPositionFromJson(const nlohmann::json& value);

} // namespace qv

template <> struct std::hash<qv::TabPosition> {
    std::size_t operator()(const qv::TabPosition& position) const noexcept
    {
        return std::hash<std::int64_t>{}(position.string) * 31 + std::hash<std::int64_t>{}(position.fret);
    }
};
