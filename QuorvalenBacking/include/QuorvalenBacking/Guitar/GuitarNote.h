#pragma once

namespace qv {

/// One fretted or open string of a guitar voicing; strings count 1 (highest) to 6 (lowest).
struct GuitarNote {
    int string = 1;
    int fret = 0;

    bool operator==(const GuitarNote&) const = default;
};

} // namespace qv
