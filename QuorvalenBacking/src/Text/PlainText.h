#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Small text operations of the chart and import readers, on ASCII letters only: the words
/// they compare (marks, options, keywords) are ASCII. [any thread]
namespace qv::plaintext {

std::string lowered(std::string_view text);
std::string uppered(std::string_view text);
/// The texts are equal once their ASCII letters are lowered.
bool sameIgnoringCase(std::string_view first, std::string_view second);

/// The text without the spaces, tabs and line ends at its ends.
std::string_view trimmed(std::string_view text);

/// The first word between spaces, empty when there is none.
std::string_view firstWord(std::string_view text);

/// Every occurrence of `from`, left to right, replaced by `to`.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to);

/// The pieces between separators, empty pieces left out.
std::vector<std::string_view> pieces(std::string_view text, char separator);

/// The items joined with `separator`.
std::string joined(const std::vector<std::string>& items, std::string_view separator);

} // namespace qv::plaintext
