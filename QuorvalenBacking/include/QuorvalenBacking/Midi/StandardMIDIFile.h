#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace qv {

/// The channel messages of a Standard MIDI File, all tracks merged into one list ordered by
/// tick: what the drum takes and fills need of a file. Tempo, signatures, names and every
/// other meta or system-exclusive event are read over and dropped.
struct StandardMIDIFile {
    /// One channel message (status 0x80 to 0xEF) at its tick from the start of its track.
    struct Event {
        std::int64_t tick = 0;
        std::uint8_t status = 0;
        std::uint8_t data1 = 0;
        /// 0 for program change and channel pressure, which carry one data byte.
        std::uint8_t data2 = 0;

        std::uint8_t channel() const { return status & 0x0F; }
        std::uint8_t kind() const { return status & 0xF0; }
        bool isNoteOn() const { return kind() == 0x90 && data2 != 0; }
        bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
        bool isPolyPressure() const { return kind() == 0xA0; }
        bool isController(std::uint8_t number) const { return kind() == 0xB0 && data1 == number; }

        bool operator==(const Event&) const = default;
    };

    /// Why a file is refused. A sound header always gives a result: what follows it is read
    /// leniently, as far as the bytes present allow.
    enum class ReadError {
        /// Too short for a header, no "MThd", a division of 0, or a variable-length
        /// quantity longer than the four bytes the format allows.
        notMIDI,
        /// Time-code divisions are not supported.
        smpteDivision,
    };

    using Parsed = std::variant<StandardMIDIFile, ReadError>;

    /// The header's format word, as read.
    std::int64_t format = 0;
    /// Ticks per quarter note, 1 to 32767.
    std::int64_t division = 480;
    std::vector<Event> events;

    bool operator==(const StandardMIDIFile&) const = default;

    /// Reads a whole file's bytes. Every length and count of the file is checked against
    /// the bytes present; nothing is read beyond them. Pure. [any thread]
    static Parsed parse(std::span<const std::uint8_t> bytes);
};

} // namespace qv
