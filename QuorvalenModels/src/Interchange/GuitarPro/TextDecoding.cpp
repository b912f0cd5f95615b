/*
 * Converts raw bytes from Guitar Pro files into UTF-8 strings. utf8Lossy accepts any input and
 * marks what is invalid, while windows1252 gives up on an undefined byte, so that a caller can
 * choose another decoding.
 */
#include "TextDecoding.h"

#include "QuorvalenModels/Text/Utf8.h"

#include <array>
#include <cstddef>

namespace qv::GuitarProText {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Code points of 0x80 … 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<std::uint16_t, 32> cp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::string utf8Lossy(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.data() + i, bytes.size() - i);
        // One bad byte costs one replacement, and decoding resumes at the next byte: 41 FF 42
        // becomes A, U+FFFD, B.
        if (length == 0) {
            out += replacement;
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), length);
            i += length;
        }
    }
    return out;
}

bool isUtf8(std::span<const std::uint8_t> bytes)
{
    return isValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> windows1252(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        std::uint32_t c = byte;
        // Outside this range a byte equals its code point, so 0xE9 is U+00E9; inside it the table
        // decides, so 0x80 is U+20AC.
        if (byte >= 0x80 && byte <= 0x9F) {
            c = cp1252High[byte - 0x80];
            if (c == 0) {
                return std::nullopt;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

} // namespace qv::GuitarProText
