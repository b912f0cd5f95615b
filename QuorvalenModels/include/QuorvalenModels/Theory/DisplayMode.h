#pragma once

// The fretboard's labelling modes travel with the roles its markers are coloured by.
#include "QuorvalenModels/Theory/HarmonicImportance.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// What the fretboard cells show. The raw value is also the mode's id and is what the defaults
/// store keeps, so the texts never change.
enum class DisplayMode {
    notes,           ///< "Notes": note names
    intervals,       ///< "Intervalles": the interval from the root
    diatonicDegrees, ///< "Degrés diatoniques": the diatonic degree
};

inline constexpr std::array<DisplayMode, 3> allDisplayModes{DisplayMode::notes, DisplayMode::intervals,
                                                            DisplayMode::diatonicDegrees};

std::string_view rawValue(DisplayMode mode);
/// The mode whose raw value is exactly `text` (case and accents count), else none.
std::optional<DisplayMode> displayModeFromRaw(std::string_view text);

} // namespace qv
