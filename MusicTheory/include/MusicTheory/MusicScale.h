#pragma once

#include "MusicTheory/Chord.h"
#include "MusicTheory/Note.h"
#include "MusicTheory/ScaleMode.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// A spelled tonic (with or without octave) in one of the 21 modes.
struct MusicScale {
    Note tonic;
    ScaleMode mode;

    bool operator==(const MusicScale&) const = default;

    /// The tonic, then the tonic transposed by each interval of the mode; degrees that would need
    /// more than a double accidental are skipped, so the list can hold fewer than 7 notes.
    std::vector<Note> notes() const;
    std::set<int> pitchClasses() const;
    /// The diatonic seventh chord on a degree 1…7; none for another degree, for a scale that lost
    /// a note to spelling, or for a stack that names no seventh chord.
    std::optional<Chord> seventhChord(int degree) const;
    /// The seventh chords of degrees 1…7, absent ones left out.
    std::vector<Chord> diatonicChords() const;
    /// "C Ionian", "F♯ Lydian Dominant".
    std::string name() const;
};

} // namespace qv

template <> struct std::hash<qv::MusicScale> {
    std::size_t operator()(const qv::MusicScale& scale) const noexcept;
};
