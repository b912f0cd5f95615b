#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace qv {

/// The case among `cases` whose raw value is exactly `text` (case-sensitive), or none. [any thread]
template <typename Cases>
auto caseWithRawValue(const Cases& cases, std::string_view text) noexcept
    -> std::optional<typename Cases::value_type>
{
    for (const auto& value : cases) {
        if (rawValue(value) == text) {
            return value;
        }
    }
    return std::nullopt;
}

/// The value paired with `text` in a table of (name, value) pairs, or none. [any thread]
template <typename Pairs>
auto valueNamed(const Pairs& pairs, std::string_view text) noexcept
    -> std::optional<typename Pairs::value_type::second_type>
{
    for (const auto& [name, value] : pairs) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace qv
