#pragma once

// Builders of small Guitar Pro containers for the tests: zip packages (stored or raw
// deflate), BCFZ bit streams and BCFS sector file systems.

#include "RawDeflate.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

inline void putU16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void putU32(Bytes& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

inline void setU32(Bytes& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline Bytes deflateRaw(const Bytes& data)
{
    return deflateRaw(data, Z_BEST_COMPRESSION);
}

struct ZipEntry {
    std::string name;
    Bytes data;
    std::uint16_t method = 0; ///< 0 stored, 8 deflated (the data is deflated by the builder)
    std::optional<std::uint32_t> claimedSize{}; ///< the directory's uncompressed size, when not the real one
};

/// A zip package read through its central directory, with `trailing` bytes of archive
/// comment (the comment length field says at most 65535).
inline Bytes zipPackage(const std::vector<ZipEntry>& entries, std::size_t trailing = 0)
{
    Bytes out;
    Bytes directory;
    for (const ZipEntry& entry : entries) {
        const Bytes stored = entry.method == 8 ? deflateRaw(entry.data) : entry.data;
        const auto localOffset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t size = entry.claimedSize.value_or(static_cast<std::uint32_t>(entry.data.size()));
        putU32(out, 0x04034B50);
        for (int i = 0; i < 11; ++i) {
            putU16(out, 0); // version, flags, method, time, date, crc, sizes: not read
        }
        putU16(out, static_cast<std::uint32_t>(entry.name.size()));
        putU16(out, 0);
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), stored.begin(), stored.end());

        putU32(directory, 0x02014B50);
        putU16(directory, 20);
        putU16(directory, 20);
        putU16(directory, 0);
        putU16(directory, entry.method);
        putU32(directory, 0); // time and date
        putU32(directory, 0); // crc
        putU32(directory, static_cast<std::uint32_t>(stored.size()));
        putU32(directory, size);
        putU16(directory, static_cast<std::uint32_t>(entry.name.size()));
        for (int i = 0; i < 6; ++i) {
            putU16(directory, 0); // extra, comment, disk, attributes
        }
        putU32(directory, localOffset);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    putU32(out, 0x06054B50);
    putU16(out, 0);
    putU16(out, 0);
    putU16(out, static_cast<std::uint32_t>(entries.size()));
    putU16(out, static_cast<std::uint32_t>(entries.size()));
    putU32(out, static_cast<std::uint32_t>(directory.size()));
    putU32(out, directoryOffset);
    putU16(out, static_cast<std::uint32_t>(std::min<std::size_t>(trailing, 65535)));
    out.insert(out.end(), trailing, 'c');
    return out;
}

/// Writes the BCFZ bit stream: most significant bit first.
class BCFZWriter {
public:
    explicit BCFZWriter(std::uint32_t announcedLength)
    {
        out_ = bytesOf("BCFZ");
        putU32(out_, announcedLength);
    }

    void literals(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t count = std::min<std::size_t>(bytes.size(), 3);
            bit(0);
            reversed(static_cast<std::uint32_t>(count), 2);
            for (std::size_t i = 0; i < count; ++i) {
                plain(static_cast<std::uint8_t>(bytes[i]), 8);
            }
            bytes.remove_prefix(count);
        }
    }

    void backReference(int wordSize, std::uint32_t offset, std::uint32_t size)
    {
        bit(1);
        plain(static_cast<std::uint32_t>(wordSize), 4);
        reversed(offset, wordSize);
        reversed(size, wordSize);
    }

    Bytes finish() const { return out_; }

private:
    void bit(std::uint32_t value)
    {
        if (bits_ % 8 == 0) {
            out_.push_back(0);
        }
        out_.back() |= static_cast<std::uint8_t>((value & 1U) << (7 - bits_ % 8));
        ++bits_;
    }
    void plain(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            bit(value >> i);
        }
    }
    void reversed(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            bit(value >> i);
        }
    }

    Bytes out_;
    std::size_t bits_ = 0;
};

/// A sector file system (the bytes after "BCFS"): sector 0 empty, then the sectors put in.
class SectorImage {
public:
    static constexpr std::size_t sector = 4096;

    explicit SectorImage(std::size_t sectors) : data_(sectors * sector, 0) {}

    void fileEntry(std::size_t at, std::string_view name, std::uint32_t size,
                   const std::vector<std::uint32_t>& blocks)
    {
        const std::size_t base = at * sector;
        setU32(data_, base, 2);
        std::copy(name.begin(), name.end(), data_.begin() + static_cast<std::ptrdiff_t>(base + 4));
        setU32(data_, base + 140, size);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            setU32(data_, base + 148 + 4 * i, blocks[i]);
        }
    }

    void block(std::size_t at, std::string_view content)
    {
        std::copy(content.begin(), content.end(), data_.begin() + static_cast<std::ptrdiff_t>(at * sector));
    }

    Bytes& data() { return data_; }

    /// The whole file with its "BCFS" tag.
    Bytes file() const
    {
        Bytes out = bytesOf("BCFS");
        out.insert(out.end(), data_.begin(), data_.end());
        return out;
    }

private:
    Bytes data_;
};

} // namespace qv::test
