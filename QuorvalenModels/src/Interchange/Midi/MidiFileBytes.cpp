/*
 * Encodes the building blocks of a MIDI file as bytes: variable-length numbers, meta events and
 * big-endian integers. The event functions return the event without its delta time, which the
 * caller must write before it. Numbers outside an event's range are clamped rather than reported.
 */
#include "Interchange/Midi/MidiFileBytes.h"

#include "Interchange/SaturatingMath.h"

#include <algorithm>
#include <cmath>

namespace qv::midi {

// Seven bits per byte, highest group first, with the top bit set on each byte but the last. 480 is
// 3 * 128 + 96 and becomes 83 60. Zero still takes one byte, and negative values count as zero.
Bytes variableLengthQuantity(std::int64_t value)
{
    auto rest = static_cast<std::uint64_t>(std::max<std::int64_t>(value, 0));
    Bytes groups{static_cast<std::uint8_t>(rest & 0x7F)};
    rest >>= 7;
    while (rest > 0) {
        groups.push_back(static_cast<std::uint8_t>((rest & 0x7F) | 0x80));
        rest >>= 7;
    }
    std::reverse(groups.begin(), groups.end());
    return groups;
}

Bytes trackNameEvent(std::string_view name)
{
    std::size_t length = name.size();
    // Names stay under 128 bytes so that the length fits in a single variable-length byte.
    if (length >= 128) {
        length = 127;
        // Step back over continuation bytes so that no character is cut in two.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    Bytes out{0xFF, 0x03, static_cast<std::uint8_t>(length)};
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    return out;
}

Bytes tempoEvent(double bpm)
{
    // Microseconds per quarter note, held to the field's 24 bits: 120 bpm gives 500000, or 07 A1
    // 20.
    const std::int64_t micros =
        std::clamp<std::int64_t>(interchange::roundedInteger(60000000.0 / bpm), 1, 0xFFFFFF);
    return {0xFF,
            0x51,
            0x03,
            static_cast<std::uint8_t>(micros >> 16),
            static_cast<std::uint8_t>(micros >> 8),
            static_cast<std::uint8_t>(micros)};
}

Bytes timeSignatureEvent(const TimeSignature& signature)
{
    const RhythmicValue unit = signature.unit();
    const int beats = std::clamp(signature.beats(), 1, 255);
    int power = 2;
    if (const auto denominatorValue = denominator(unit)) {
        power = 0;
        // The format stores the denominator as a power of two, so 8 becomes 3.
        while ((1 << power) < *denominatorValue) {
            ++power;
        }
    }
    const bool compound = signature.beats() >= 3 && signature.beats() % 3 == 0
                          && rawValue(unit) <= rawValue(RhythmicValue::eighth);
    // MIDI clocks per metronome click, at 24 to the quarter note. Compound time clicks once per
    // three units: 6/8 gives 24 * 0.5 * 3 = 36.
    const double clocks = 24.0 * lengthInQuarters(unit) * (compound ? 3.0 : 1.0);
    const auto click =
        static_cast<std::uint8_t>(std::clamp<std::int64_t>(interchange::roundedInteger(clocks), 1, 255));
    return {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(beats), static_cast<std::uint8_t>(power), click, 8};
}

Bytes keySignatureEvent(std::int64_t fifths, bool isMinor)
{
    const auto sharps = static_cast<std::int8_t>(std::clamp<std::int64_t>(fifths, -7, 7));
    // Flats are negative and stored in two's complement, so three flats become FD.
    return {0xFF, 0x59, 0x02, static_cast<std::uint8_t>(sharps), static_cast<std::uint8_t>(isMinor ? 1 : 0)};
}

void appendBigEndian16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void appendBigEndian32(Bytes& out, std::uint32_t value)
{
    // Shifts of 24, 16, 8 and 0 write the highest byte first.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

} // namespace qv::midi
