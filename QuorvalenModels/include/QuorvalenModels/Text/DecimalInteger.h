#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// An optional sign and one or more ASCII digits, nothing else, within 64 bits.
inline std::optional<std::int64_t> parseDecimalInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace qv
