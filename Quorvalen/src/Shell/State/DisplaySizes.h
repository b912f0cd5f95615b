#pragma once

#include <optional>
#include <string_view>

namespace qv {

// The window-wide text size. The raw value (the case name) is stored.
enum class TextSize { normal, large, xlarge };
// The fretboard size. The raw value (the case name) is stored.
enum class FretboardSize { compact, standard, large, xlarge };

std::string_view rawValue(TextSize size);
std::string_view rawValue(FretboardSize size);
// The case whose raw value equals the text exactly; none otherwise.
std::optional<TextSize> textSizeFromRaw(std::string_view text);
std::optional<FretboardSize> fretboardSizeFromRaw(std::string_view text);

// The factor applied to the content fonts: normal 1.0, large 1.2, xlarge 1.5.
double contentFontScale(TextSize size);

} // namespace qv
