#pragma once

#include <string>
#include <string_view>

namespace qv::ireal {

/// The UTF-8 form of one code point (below U+110000).
std::string utf8Encoded(char32_t code);
/// The UTF-16 code units of UTF-8 text; invalid bytes become U+FFFD.
std::u16string utf16Units(std::string_view text);
/// UTF-8 text of UTF-16 code units; a lone surrogate becomes U+FFFD.
std::string utf8Text(std::u16string_view units);

} // namespace qv::ireal
