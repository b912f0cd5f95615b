#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Standard Base64 with padding, as preset documents store plug-in states.
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
/// None when the text is not well-formed Base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

} // namespace qv
