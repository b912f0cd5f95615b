#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Removes Unicode white space and line breaks (U+0009…U+000D, U+0020, U+0085, U+00A0,
/// U+1680, U+2000…U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends of UTF-8 text.
std::string trimmedWhitespace(std::string_view text);

/// Removes only spaces and tabs, including the Unicode space separators, not line breaks.
std::string trimmedSpaces(std::string_view text);

/// The length in bytes of the white space or line break that starts at byte `at`, 0 when
/// none starts there.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t at);

/// The words of `text` between runs of white space and line breaks; never an empty word.
std::vector<std::string_view> whitespaceSeparatedWords(std::string_view text);

} // namespace qv
