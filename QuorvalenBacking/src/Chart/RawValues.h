#pragma once

#include <optional>
#include <string_view>

namespace qv {

/// The case of `all` whose raw value is exactly `raw`, none when no case has it.
template <typename Cases>
auto fromRawValue(const Cases& all, std::string_view raw) -> std::optional<typename Cases::value_type>
{
    for (const auto value : all) {
        if (rawValue(value) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace qv
