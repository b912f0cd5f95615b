#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace qv {
namespace {

using ReadError = StandardMIDIFile::ReadError;

// The format's largest quantity, 0x0FFFFFFF, takes four bytes; a fifth is a lie about the
// file's layout. Four bytes per delta also keep every tick far inside 64 bits: the ticks
// of a chunk grow by at most 2^28 per byte of the file.
constexpr int maximumQuantityBytes = 4;

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5])
{
    return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

/// The events of one track chunk, from its first data byte up to its end.
class ChunkReader {
public:
    ChunkReader(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), position_(begin), end_(end)
    {
    }

    /// Appends the chunk's channel messages; fails only on an over-long quantity.
    std::optional<ReadError> read(std::vector<StandardMIDIFile::Event>& events)
    {
        std::int64_t tick = 0;
        std::optional<std::uint8_t> runningStatus;
        while (position_ < end_) {
            const auto delta = quantity();
            if (!delta) {
                return ReadError::notMIDI;
            }
            tick += static_cast<std::int64_t>(*delta);
            if (position_ >= end_) {
                return std::nullopt;
            }
            std::uint8_t status = bytes_[position_];
            if ((status & 0x80) != 0) {
                ++position_;
                if (status < 0xF0) {
                    runningStatus = status;
                }
            } else if (runningStatus) {
                status = *runningStatus;
            } else {
                return std::nullopt;
            }
            if (status == 0xFF) {
                if (position_ >= end_) {
                    return std::nullopt;
                }
                ++position_; // the meta event's type
            }
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                const auto length = quantity();
                if (!length) {
                    return ReadError::notMIDI;
                }
                if (*length >= end_ - position_) {
                    return std::nullopt;
                }
                position_ += *length;
                continue;
            }
            if (status >= 0xF0) {
                return std::nullopt;
            }
            if (position_ >= end_) {
                return std::nullopt;
            }
            StandardMIDIFile::Event event{tick, status, bytes_[position_++], 0};
            const std::uint8_t kind = status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0 && position_ < end_) {
                event.data2 = bytes_[position_++];
            }
            events.push_back(event);
        }
        return std::nullopt;
    }

private:
    /// A variable-length quantity, cut short by the chunk's end if need be; none when it
    /// runs on past four bytes.
    std::optional<std::uint32_t> quantity()
    {
        std::uint32_t value = 0;
        for (int count = 0; position_ < end_; ++count) {
            if (count == maximumQuantityBytes) {
                return std::nullopt;
            }
            const std::uint8_t byte = bytes_[position_++];
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_;
    std::size_t end_;
};

} // namespace

StandardMIDIFile::Parsed StandardMIDIFile::parse(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t headerBytes = 14;
    if (bytes.size() < headerBytes || !hasTag(bytes, 0, "MThd")) {
        return ReadError::notMIDI;
    }
    if ((bytes[12] & 0x80) != 0) {
        return ReadError::smpteDivision;
    }
    StandardMIDIFile file;
    file.format = bigEndian(bytes, 8, 2);
    file.division = bigEndian(bytes, 12, 2);
    if (file.division == 0) {
        return ReadError::notMIDI;
    }
    const std::uint32_t trackCount = bigEndian(bytes, 10, 2);
    const std::uint64_t headerLength = bigEndian(bytes, 4, 4);

    std::vector<Event> events;
    std::uint64_t chunk = 8 + headerLength;
    for (std::uint32_t track = 0; track < trackCount; ++track) {
        if (chunk > bytes.size() || bytes.size() - chunk < 8 || !hasTag(bytes, chunk, "MTrk")) {
            break;
        }
        const std::uint64_t begin = chunk + 8;
        const std::uint64_t end =
            std::min<std::uint64_t>(begin + bigEndian(bytes, chunk + 4, 4), bytes.size());
        if (const auto error = ChunkReader(bytes, begin, end).read(events)) {
            return *error;
        }
        chunk = end;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
    file.events = std::move(events);
    return file;
}

} // namespace qv
