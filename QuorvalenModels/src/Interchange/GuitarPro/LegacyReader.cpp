/*
 * Decodes the primitive fields of a legacy Guitar Pro file, moving one cursor forward through a
 * byte view. The integer reads share one little-endian routine and differ in width and sign, and
 * the string reads all end in readFixedString. A field that does not fit throws ReadFailure
 * through fail, so callers have no return codes to check.
 */
#include "LegacyReader.h"

#include "TextDecoding.h"

#include <algorithm>

namespace qv::GuitarProLegacy {

void Reader::fail(Failure failure) const
{
    throw ReadFailure{failure, position_};
}

std::int64_t Reader::readLittleEndian(std::size_t count)
{
    // position_ stays at or below the size, so this subtraction cannot wrap.
    if (bytes_.size() - position_ < count) {
        position_ = bytes_.size();
        fail(Failure::truncated);
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= std::uint64_t{bytes_[position_ + i]} << (8 * i);
    }
    position_ += count;
    return static_cast<std::int64_t>(value);
}

std::int64_t Reader::readByte()
{
    // The narrowing cast restores the sign: 0xFF gives -1 here and 255 in readUnsignedByte.
    return static_cast<std::int8_t>(readLittleEndian(1));
}

std::int64_t Reader::readUnsignedByte()
{
    return readLittleEndian(1);
}

std::int64_t Reader::readShort()
{
    return static_cast<std::int16_t>(readLittleEndian(2));
}

std::int64_t Reader::readInt()
{
    return static_cast<std::int32_t>(readLittleEndian(4));
}

void Reader::skip(std::int64_t count)
{
    if (count < 0 || bytes_.size() - position_ < static_cast<std::uint64_t>(count)) {
        fail(Failure::truncated);
    }
    position_ += static_cast<std::size_t>(count);
}

std::string Reader::readFixedString(std::int64_t size, std::int64_t length)
{
    if (size < 0 || bytes_.size() - position_ < static_cast<std::uint64_t>(size)) {
        fail(Failure::truncated);
    }
    const auto textLength = static_cast<std::size_t>(std::max<std::int64_t>(0, std::min(size, length)));
    const ByteView text = bytes_.subspan(position_, textLength);
    // Moves over the whole field, padding included: size 30 with length 24 yields 24 bytes of text
    // and advances by 30.
    position_ += static_cast<std::size_t>(size);
    if (auto decoded = GuitarProText::windows1252(text)) {
        return std::move(*decoded);
    }
    return GuitarProText::utf8Lossy(text);
}

std::string Reader::readByteString(std::int64_t size)
{
    const std::int64_t length = readUnsignedByte();
    return readFixedString(size, length);
}

std::string Reader::readIntByteString()
{
    const std::int64_t size = readInt();
    if (size <= 0) {
        return {};
    }
    const std::int64_t length = readUnsignedByte();
    // The stored size counts the length byte just read, so a size of 6 leaves 5 bytes for the
    // field.
    return readFixedString(size - 1, length);
}

std::string Reader::readIntString()
{
    const std::int64_t size = readInt();
    return readFixedString(size, size);
}

} // namespace qv::GuitarProLegacy
