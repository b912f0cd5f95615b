#pragma once

#include "MusicTheory/Accidental.h"
#include "MusicTheory/Interval.h"
#include "MusicTheory/Letter.h"

#include <cstddef>
#include <optional>

namespace qv {

/// A spelled note: letter, accidental and, for a pitch, an octave. Without an octave it is a
/// spelled pitch class (chord roots, tonics). C♯ and D♭ are different notes, and C differs from C4.
/// The octave belongs to the letter: B♯3 is MIDI 60 and C♭4 is MIDI 59.
struct Note {
    Letter letter = Letter::c;
    Accidental accidental = Accidental::natural;
    std::optional<int> octave;

    bool operator==(const Note&) const = default;

    /// (letter semitones + accidental offset) reduced into 0…11: C♭ is 11, B♯ is 0.
    int pitchClass() const;
    /// 12 × (octave + 1) + letter semitones + offset; none without an octave.
    std::optional<int> midiNumber() const;
    /// Place on the line of fifths: C = 1, G = 2, B♭ = −1; F♭♭ = −14 … B𝄪 = 20.
    int fifthsPosition() const;
    /// The note without octave at a place on the line of fifths; none outside −14…20.
    static std::optional<Note> fromFifthsPosition(int position);

    /// The note `interval` above, spelled by letter count; none when it would need more than a
    /// double accidental. A note without octave gives a note without octave.
    std::optional<Note> transposed(Interval interval) const;
    /// The core of `transposed` for a note that has an octave.
    std::optional<Note> transposedInOctave(Interval interval) const;

    /// The plain spelling of a pitch class (reduced into 0…11 first): naturals, or for the five
    /// black keys a sharp, or a flat when `preferFlats`. Never E♯, F♭, B♯, C♭ or a double accidental.
    static Note makeFromPitchClass(int pitchClass, bool preferFlats);

    /// This note without its octave.
    constexpr Note withoutOctave() const { return Note{letter, accidental, std::nullopt}; }
};

} // namespace qv

template <> struct std::hash<qv::Note> {
    std::size_t operator()(const qv::Note& note) const noexcept;
};
