/*
 * Parses a signed 64-bit integer with from_chars, which accepts a minus but no plus, so a leading
 * plus is removed first.
 */
#include "WholeNumber.h"

#include <charconv>

namespace qv {

std::optional<std::int64_t> parseWholeNumber(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Keeps "+-5" from passing as -5 once the plus is gone.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace qv
