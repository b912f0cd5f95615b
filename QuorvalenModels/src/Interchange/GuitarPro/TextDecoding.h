#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qv::GuitarProText {

/// UTF-8 text with every invalid sequence replaced by U+FFFD.
std::string utf8Lossy(std::span<const std::uint8_t> bytes);

/// True when every byte belongs to a well-formed UTF-8 sequence.
bool isUtf8(std::span<const std::uint8_t> bytes);

/// Windows-1252 text as UTF-8; none when a byte is one the code page leaves undefined.
std::optional<std::string> windows1252(std::span<const std::uint8_t> bytes);

} // namespace qv::GuitarProText
