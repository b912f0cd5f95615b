#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// How transposed note names are spelled.
enum class NoteSpelling { sharps, flats };

/// The pitch class (0–11) of a note name at the start of a text: a capital letter and up to
/// two of "#", "♯", "b", "♭"; with the number of characters read (an accidental counts as one).
struct RootReading {
    int pitchClass = 0;
    std::size_t characters = 0;
    /// The bytes the note name takes in the text.
    std::size_t bytes = 0;
};
std::optional<RootReading> rootPitchClass(std::string_view text);

/// The name of a pitch class with sharps ("C#") or flats ("Db").
std::string_view noteName(int pitchClass, NoteSpelling spelling);

/// The symbol with its leading note and its slash bass moved by `semitones`; the rest of the
/// symbol stays character for character. "N.C." and symbols without a readable root are
/// returned unchanged. [any thread]
std::string transposeSymbol(std::string_view symbol, int semitones, NoteSpelling spelling);

} // namespace qv
