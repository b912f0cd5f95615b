#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::midi {

using Bytes = std::vector<std::uint8_t>;

/// Seven bits a byte, most significant first; a negative value is written as 0.
Bytes variableLengthQuantity(std::int64_t value);
/// FF 03, the length and the name's UTF-8 bytes, cut below 128 bytes at a character boundary.
Bytes trackNameEvent(std::string_view name);
/// FF 51 03 and the microseconds per quarter note.
Bytes tempoEvent(double bpm);
/// FF 58 04 with beats, the unit's power of two, MIDI clocks per click and 8.
Bytes timeSignatureEvent(const TimeSignature& signature);
/// FF 59 02 with the fifths as a signed byte and the mode.
Bytes keySignatureEvent(std::int64_t fifths, bool isMinor);
void appendBigEndian16(Bytes& out, std::uint16_t value);
void appendBigEndian32(Bytes& out, std::uint32_t value);

} // namespace qv::midi
