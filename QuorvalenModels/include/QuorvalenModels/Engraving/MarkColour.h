#pragma once

namespace qv {

/// A colour a surface gives marks of its own on a line (a ring round a note, a labelled
/// tick): sRGB components and opacity from 0 to 1.
struct MarkColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const MarkColour&, const MarkColour&) = default;
};

} // namespace qv
