#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

/// The highest measure number a document may name. Far beyond any real score (at 400 bpm
/// in 1/128 that is still hours of music), it keeps loops over measures bounded when a
/// hostile file names measure 9e18.
inline constexpr std::int64_t maximumMeasureNumber = 100000;

/// Throws JsonReadError when a measure read from a document is above the limit.
std::int64_t checkedMeasure(std::int64_t measure, std::string_view key);

/// MIDI note numbers read from a document are brought into ±maximumNoteNumber, far beyond
/// any pitch, so that transposing notes and measuring intervals can never overflow.
inline constexpr std::int64_t maximumNoteNumber = 1000000;
std::int64_t boundedNoteNumber(std::int64_t midiNote);

/// Bytes of a title, a credit or a tuning name, and of one line of lyrics: far beyond any
/// real score. A document holding longer texts is refused, and a score holding them is
/// not written, so that nothing saved becomes unreadable.
inline constexpr std::size_t maximumNameBytes = 16 * 1024;
inline constexpr std::size_t maximumLyricLineBytes = 64 * 1024;

/// Cuts `text` to at most `maximumBytes`, at a UTF-8 character boundary, for texts taken
/// from other programs' files; true when something was cut.
bool cutText(std::string& text, std::size_t maximumBytes);

/// Notes and rests an imported file may give a score: far beyond any real bass line, it
/// keeps a hostile file from taking gigabytes before it is refused.
inline constexpr std::size_t maximumImportedNotes = 500'000;

/// `text` when it holds at most `maximumBytes`; else throws JsonReadError naming `key`.
const std::string& checkedText(const std::string& text, std::string_view key, std::size_t maximumBytes);

} // namespace qv
