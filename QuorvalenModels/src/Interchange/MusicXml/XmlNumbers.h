#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::musicxml {

/// The text without white space and line ends at either end.
std::string_view trimmed(std::string_view text);
/// An optional sign and decimal digits only; values beyond the integer range saturate.
std::optional<std::int64_t> integerValue(std::string_view text);
/// A decimal number (optional sign, fraction and exponent) taking the whole text, and
/// finite; never "inf", "nan" or hexadecimal.
std::optional<double> realValue(std::string_view text);
std::string lowercased(std::string_view text);
/// The semitone above C of a pitch step: only the seven upper-case letters are steps.
std::optional<int> semitoneOfStep(std::string_view step);

} // namespace qv::musicxml
