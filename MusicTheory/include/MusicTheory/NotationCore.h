#pragma once

#include "MusicTheory/Chord.h"
#include "MusicTheory/Key.h"
#include "MusicTheory/MusicScale.h"
#include "MusicTheory/NotationSystem.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The texts of notes, chords and scales in the four notation systems. [any thread]
namespace qv::NotationCore {

/// One row of the suffix table; the anglo text serves the latin system too.
struct SuffixEntry {
    ChordSymbol symbol;
    std::string_view anglo;
    std::string_view roman;
    std::string_view nashville;
};

/// The suffixes of the 42 named symbols, in the order of `ChordSymbol::all()`.
std::span<const SuffixEntry> suffixTable();

/// "C" … "B", or "Do" … "Si" in the latin system.
std::string_view letterName(Letter letter, NotationSystem system);

/// "I" … "VII" or "i" … "vii"; the degree is clamped into 1…7.
std::string_view romanNumeral(int degree, bool lowercase);

/// A note's degree above a tonic, counted on the major scale of the tonic whatever the key's mode.
struct Degree {
    int degree; ///< 1…7
    int offset; ///< −6…+6 semitones from the major-scale degree

    bool operator==(const Degree&) const = default;
};

/// Only letters and accidentals count; octaves are ignored.
Degree degreeOfNote(const Note& note, const Note& tonic);

/// The table's suffix of a named symbol in a system; none for a symbol outside the table.
std::optional<std::string_view> suffix(const ChordSymbol& symbol, NotationSystem system);

/// The suffix written from the symbol's components, for symbols outside the table.
std::string builtSuffix(const ChordSymbol& symbol, NotationSystem system);

} // namespace qv::NotationCore

namespace qv {

/// A note's name: a degree with its accidental before it in the key-relative systems (♭III, ♭3),
/// else the letter or syllable with its accidental after it (F♯, Fa♯). [any thread]
std::string displayText(const Note& note, NotationSystem system,
                        const std::optional<Key>& key = std::nullopt);

/// A chord's name: "Dm7", "Re m7", "ii7", "2m7"; the latin system puts a space after the root
/// even before an empty suffix. [any thread]
std::string displayText(const Chord& chord, NotationSystem system,
                        const std::optional<Key>& key = std::nullopt);

/// The tonic's name, a space and the mode's name: "Sol Mixolydian". [any thread]
std::string displayName(const MusicScale& scale, NotationSystem system,
                        const std::optional<Key>& key = std::nullopt);

} // namespace qv
