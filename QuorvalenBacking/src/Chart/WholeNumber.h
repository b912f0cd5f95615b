#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// An optional "+" or "-" and decimal digits filling the whole text, within the signed
/// 64-bit range; none for anything else. [any thread]
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

} // namespace qv
