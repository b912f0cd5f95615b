#pragma once

#include <charconv>
#include <string>

namespace qv {

/// `value` with `decimals` digits after the point, as printf's "%.Nf" writes it but never
/// following the locale: the verdicts of the transcription passes are written as they stand.
inline std::string fixedText(double value, int decimals)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

} // namespace qv
