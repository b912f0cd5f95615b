#pragma once

#include <cstdint>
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

} // namespace qv
