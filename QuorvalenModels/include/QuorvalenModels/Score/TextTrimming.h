#pragma once

#include <string>
#include <string_view>

namespace qv {

/// Removes Unicode white space and line breaks (U+0009…U+000D, U+0020, U+0085, U+00A0,
/// U+1680, U+2000…U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends of UTF-8 text.
std::string trimmedWhitespace(std::string_view text);

/// Removes only spaces and tabs, including the Unicode space separators, not line breaks.
std::string trimmedSpaces(std::string_view text);

} // namespace qv
