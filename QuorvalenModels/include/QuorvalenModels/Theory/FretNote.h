#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <optional>
#include <string>

namespace qv {

/// One cell of a fretboard diagram: a string at a fret. Cells have no equality of their own;
/// two cells made for the same position are different list items, told apart by `id`.
struct FretNote {
    /// Stores the values and a fresh random identifier. [any thread]
    FretNote(int string, int fret, int note, bool isInScale, bool isRoot, std::optional<std::string> degree,
             std::optional<int> interval);

    Uuid id;
    int string; ///< index in the tuning's strings, 0 = highest-sounding
    int fret;   ///< 0 = open string
    int note;   ///< pitch class 0…11 of the sounding note
    bool isInScale;
    bool isRoot;
    std::optional<std::string> degree; ///< degree label; absent outside the scale
    std::optional<int> interval;       ///< semitones above the root; absent outside the scale

    /// The finger (1 = index … 4 = little finger) that plays this cell in a one-finger-per-fret box
    /// starting at `startFret`; 0 for an open string.
    int finger(int startFret) const;
};

} // namespace qv
