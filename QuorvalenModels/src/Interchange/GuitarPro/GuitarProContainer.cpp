/*
 * Extracts the bytes of the score document from a file in one of three containers, told apart by
 * their first four bytes. A zip file is searched through its central directory, while the two
 * sector formats share one path once the compressed one has been unpacked. Offsets and lengths in
 * a zip come from the file itself, so they are added in 64 bits and compared with the file size
 * before data is sliced. Failures are kept distinct: unknown format, damaged, too large or locked.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include "LittleEndian.h"
#include "TextDecoding.h"

#include <algorithm>
#include <string>

namespace qv::GuitarProContainer {

namespace {

using GuitarProBytes::u16;

// The size test must come first, because std::equal reads as many bytes as the tag has.
bool hasTag(ByteView bytes, std::string_view tag)
{
    return bytes.size() >= tag.size() && std::equal(tag.begin(), tag.end(), bytes.begin());
}

// A zip score entry is read only when it is XML text: its first byte past leading line
// ends, spaces and byte-order-mark bytes (looking at eight bytes at most) is "<".
bool looksLikeXML(const Bytes& entry)
{
    const std::size_t limit = std::min<std::size_t>(entry.size(), 8);
    for (std::size_t i = 0; i < limit; ++i) {
        const std::uint8_t b = entry[i];
        if (b == 0x0A || b == 0x0D || b == 0x20 || b == 0xEF || b == 0xBB || b == 0xBF) {
            continue;
        }
        return b == '<';
    }
    return false;
}

// Empty input means that unpacking failed; it is reported like a missing score, as damage.
Outcome<Bytes, Failure> openSectors(std::optional<Bytes> sectors)
{
    if (!sectors) {
        return Failure::damaged;
    }
    std::optional<Bytes> gpif = sectorFile("score.gpif", *sectors);
    if (!gpif) {
        return Failure::damaged;
    }
    return std::move(*gpif);
}

std::optional<std::size_t> endOfCentralDirectory(ByteView bytes)
{
    if (bytes.size() < 22) {
        return std::nullopt;
    }
    // The record is 22 bytes plus a comment of at most 65535, so it cannot start more than 65557
    // bytes before the end.
    const std::size_t lowest = bytes.size() > 65557 ? bytes.size() - 65557 : 0;
    // The decrement happens in the condition, so the first offset tried is size - 22 and the last
    // is lowest itself. For a 22-byte file only offset 0 is tried.
    for (std::size_t at = bytes.size() - 22 + 1; at-- > lowest;) {
        if (bytes[at] == 0x50 && bytes[at + 1] == 0x4B && bytes[at + 2] == 0x05 && bytes[at + 3] == 0x06) {
            return at;
        }
    }
    return std::nullopt;
}

// Sizes and offset as the directory declares them; they are unverified until compared with the
// data.
struct DirectoryEntry {
    std::uint32_t method = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t localHeader = 0;
};

std::optional<DirectoryEntry> findInDirectory(std::string_view name, ByteView bytes)
{
    const auto record = endOfCentralDirectory(bytes);
    if (!record) {
        return std::nullopt;
    }
    const std::uint32_t count = u16(bytes, *record + 10);
    std::uint64_t at = GuitarProBytes::u32Halves(bytes, *record + 16);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A wrong signature ends the search, since the position of later entries depends on this
        // one.
        if (at >= bytes.size() || GuitarProBytes::u32Halves(bytes, at) != 0x02014B50) {
            return std::nullopt;
        }
        const std::uint64_t nameLength = u16(bytes, at + 28);
        const std::uint64_t nameStart = at + 46;
        if (nameStart + nameLength > bytes.size()) {
            return std::nullopt;
        }
        const std::string entryName = GuitarProText::utf8Lossy(bytes.subspan(nameStart, nameLength));
        if (entryName == name) {
            return DirectoryEntry{u16(bytes, at + 10), GuitarProBytes::u32Halves(bytes, at + 20),
                                  GuitarProBytes::u32Halves(bytes, at + 24),
                                  GuitarProBytes::u32Halves(bytes, at + 42)};
        }
        // Entries vary in length: the name is followed by an extra field and a comment, and both
        // must be skipped to reach the next header.
        at = nameStart + nameLength + u16(bytes, at + 30) + u16(bytes, at + 32);
    }
    return std::nullopt;
}

Outcome<Bytes, Failure> openZip(ByteView bytes)
{
    constexpr std::string_view scoreName = "Content/score.gpif";
    // Checked ahead of extraction because zipEntry reports an oversized stored entry as merely
    // empty, which would come out as damaged.
    if (const auto listed = findInDirectory(scoreName, bytes);
        listed && std::max(listed->uncompressedSize, listed->compressedSize) > maximumEntrySize) {
        return Failure::tooLarge;
    }
    std::optional<Bytes> entry = zipEntry(scoreName, bytes);
    if (!entry) {
        return Failure::damaged;
    }
    // The entry was extracted but is not XML, which is reported as locked and not as damaged.
    if (!looksLikeXML(*entry)) {
        return Failure::locked;
    }
    return std::move(*entry);
}

} // namespace

Outcome<Bytes, Failure> open(ByteView bytes)
{
    // The four-byte signature test below indexes without further checks.
    if (bytes.size() < 4) {
        return Failure::unknownFormat;
    }
    if (bytes[0] == 0x50 && bytes[1] == 0x4B && bytes[2] == 0x03 && bytes[3] == 0x04) {
        return openZip(bytes);
    }
    // Byte 7 is the top byte of the little-endian length at offset 4, so a value of 3 or less
    // means a length below 0x04000000, or 64 MiB.
    if (hasTag(bytes, "BCFZ")) {
        // Only a length the format allows can be too large for us; a header announcing 64 MiB
        // or more is a damaged file, as the decompressor finds it.
        if (bytes.size() > 8 && bytes[7] <= 3 && GuitarProBytes::u32(bytes, 4) > maximumEntrySize + 4) {
            return Failure::tooLarge;
        }
        return openSectors(unpackBCFZ(bytes));
    }
    if (hasTag(bytes, "BCFS")) {
        return openSectors(Bytes(bytes.begin() + 4, bytes.end()));
    }
    return Failure::unknownFormat;
}

std::optional<Bytes> zipEntry(std::string_view name, ByteView bytes)
{
    const auto entry = findInDirectory(name, bytes);
    if (!entry) {
        return std::nullopt;
    }
    const std::uint64_t local = entry->localHeader;
    if (local >= bytes.size() || GuitarProBytes::u32Halves(bytes, local) != 0x04034B50) {
        return std::nullopt;
    }
    // The name and extra lengths are taken from the local header, as its extra field may differ
    // from the directory's. An 18-byte name with no extra field puts the data at local + 48.
    const std::uint64_t dataStart = local + 30 + u16(bytes, local + 26) + u16(bytes, local + 28);
    if (dataStart + entry->compressedSize > bytes.size()) {
        return std::nullopt;
    }
    const ByteView data = bytes.subspan(dataStart, entry->compressedSize);
    // Method 0 is stored and 8 is deflate; an entry using another method is not read.
    switch (entry->method) {
    case 0:
        if (data.size() > maximumEntrySize) {
            return std::nullopt;
        }
        return Bytes(data.begin(), data.end());
    case 8:
        return inflate(data, entry->uncompressedSize);
    default:
        return std::nullopt;
    }
}

} // namespace qv::GuitarProContainer
