#pragma once

namespace qv {

/// The harmonic role of a fretboard cell against the selected chord; it colours the markers.
enum class HarmonicImportance {
    root,
    third,
    fifth,
    seventh,
    scaleTone,    ///< a scale note without one of the roles above
    outsideChord, ///< a scale note that is not a tone of the selected chord
    tension,
    other, ///< a note outside the scale
};

} // namespace qv
