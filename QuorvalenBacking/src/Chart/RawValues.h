#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The case of `all` whose raw value is exactly `raw`, none when no case has it.
template <typename Cases> auto fromRawValue(const Cases& all, std::string_view raw)
    -> std::optional<typename Cases::value_type>
{
    for (const auto value : all) {
        if (rawValue(value) == raw) {
            return value;
        }
    }
    return std::nullopt;
}

/// The identifiers of the drum versions of the built-in styles, style by style in the
/// styles' list order, each once.
std::vector<std::string> drumVersionIdentifiers();

} // namespace qv
