#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qv::GuitarProBytes {

/// A byte of the buffer, 0 past its end: the container fields read short as zeros and the
/// structural checks reject what comes out.
inline std::uint32_t byteAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

inline std::uint32_t u16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8);
}

/// A 32-bit zip field as two 16-bit halves, each 0 when it does not wholly fit.
inline std::uint32_t u32Halves(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const auto half = [&](std::size_t at) {
        return at + 2 <= bytes.size() ? u16(bytes, at) : std::uint32_t{0};
    };
    return half(offset) | (half(offset + 2) << 16);
}

/// A 32-bit field that must fit wholly; 0 otherwise.
inline std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 4) {
        return 0;
    }
    return u16(bytes, offset) | (u16(bytes, offset + 2) << 16);
}

} // namespace qv::GuitarProBytes
