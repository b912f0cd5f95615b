#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::ireal {

std::string utf8Encoded(char32_t code);
bool isValidUtf8(std::string_view text);
/// The UTF-16 code units of UTF-8 text; invalid bytes become U+FFFD.
std::u16string utf16Units(std::string_view text);
/// UTF-8 text of UTF-16 code units; a lone surrogate becomes U+FFFD.
std::string utf8Text(std::u16string_view units);

} // namespace qv::ireal
