#pragma once

#include <string_view>
#include <vector>

namespace qv {

/// One played note of a brass rhythm cell, in pulses from the cell's start.
struct BrassStroke {
    enum class Accent { accent, normal, ghost, held, swell };

    double beat = 0;
    double length = 0;
    Accent accent = Accent::normal;

    bool operator==(const BrassStroke&) const = default;
};

/// A short brass rhythm written on a grid, one character a step: "X" accented, "x" normal,
/// "g" ghost, "L" held and "S" swelled (each "-" right after these two lengthens them by a
/// step); any other character is a silent step. "|" and spaces only make texts readable.
struct BrassCell {
    /// In ascending beat.
    std::vector<BrassStroke> strokes{};
    /// The whole cell in pulses, rests included.
    double span = 0;

    bool operator==(const BrassCell&) const = default;

    /// [any thread]
    static BrassCell parse(std::string_view text, int stepsPerPulse);
};

} // namespace qv
