#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A section label as written inside a chart text header. Characters that would end the
/// word or the label ("%", ":", "|" and white space) are written as %XX bytes, and the
/// empty label as a lone "%", so that every label reads back unchanged. [any thread]
std::string sectionLabelText(std::string_view label);

/// The label of a header's name: "%" alone is the empty label, %XX with two hexadecimal
/// digits is that byte, and every other character stands for itself.
std::string sectionLabelFromText(std::string_view text);

} // namespace qv
