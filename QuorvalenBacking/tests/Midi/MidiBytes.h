#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

inline void appendBigEndian(Bytes& bytes, std::uint32_t value, int count)
{
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void appendTag(Bytes& bytes, std::string_view tag)
{
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

/// A header chunk of the given declared length (its fields always six bytes, padded).
inline Bytes midiHeader(std::uint32_t format, std::uint32_t tracks, std::uint32_t division,
                        std::uint32_t length = 6)
{
    Bytes bytes;
    appendTag(bytes, "MThd");
    appendBigEndian(bytes, length, 4);
    appendBigEndian(bytes, format, 2);
    appendBigEndian(bytes, tracks, 2);
    appendBigEndian(bytes, division, 2);
    bytes.resize(8 + std::max<std::uint32_t>(length, 6), 0);
    return bytes;
}

/// Appends a chunk whose declared length is that of its data unless given.
inline void appendChunk(Bytes& bytes, std::initializer_list<std::uint8_t> data, std::string_view tag = "MTrk",
                        std::int64_t declaredLength = -1)
{
    appendTag(bytes, tag);
    appendBigEndian(bytes,
                    declaredLength < 0 ? static_cast<std::uint32_t>(data.size())
                                       : static_cast<std::uint32_t>(declaredLength),
                    4);
    bytes.insert(bytes.end(), data.begin(), data.end());
}

} // namespace qv::test
