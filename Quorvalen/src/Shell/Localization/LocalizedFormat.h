#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// One argument of a localised message: a text or a number.
using FormatArgument = std::variant<std::string, std::int64_t, double>;

// Fills a localised format: "%@" takes a text, "%d", "%i", "%ld", "%lld" and "%u" an
// integer, "%f" (with an optional precision such as "%.1f") a number, "%%" writes "%".
// Positional forms ("%1$@", "%2$d") pick their argument by number. Numbers are
// written the same way whatever the user's locale. A placeholder without an argument
// is left as it is written; an argument of another kind is converted.
// [any thread]
std::string formatLocalized(std::string_view format, const std::vector<FormatArgument>& arguments);

} // namespace qv
