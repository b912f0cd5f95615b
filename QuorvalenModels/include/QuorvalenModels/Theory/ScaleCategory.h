#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// The twelve groups of the scale library, in library order. The raw value (JSON, localisation
/// keys "category.<raw>") is the case name.
enum class ScaleCategory {
    major,
    minor,
    pentatonic,
    modesMajor,
    modesMinorHarmonic,
    modesMinorMelodic,
    blues,
    bebop,
    symmetric,
    exotic,
    ethnic,
    other,
};

inline constexpr std::size_t scaleCategoryCount = 12;

const std::array<ScaleCategory, scaleCategoryCount>& allScaleCategories();

std::string_view rawValue(ScaleCategory category);
/// The category whose raw value is exactly `text`; none otherwise (case counts).
std::optional<ScaleCategory> scaleCategoryFromRaw(std::string_view text);
/// The built-in French name ("Modes min. harmonique"), shown when no translation exists.
std::string_view displayName(ScaleCategory category);

} // namespace qv
