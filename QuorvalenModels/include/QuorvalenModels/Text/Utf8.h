#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The length of the well-formed UTF-8 sequence that starts `bytes` (1 to 4), or 0 when it
/// is not one: no overlong forms, no surrogates, nothing beyond U+10FFFF, no stray
/// continuation byte, and nothing that runs past the `available` bytes. [any thread]
constexpr std::size_t utf8SequenceLength(const unsigned char* bytes, std::size_t available)
{
    if (available == 0)
        return 0;
    const unsigned char lead = bytes[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (bytes[k] < 0x80 || bytes[k] > 0xBF)
            return 0;
    }
    return length;
}

/// A code point read from UTF-8 text and the number of bytes it took.
struct Utf8CodePoint {
    char32_t value = 0;
    std::size_t length = 0;

    friend bool operator==(const Utf8CodePoint&, const Utf8CodePoint&) = default;
};

/// The code point whose well-formed sequence starts at byte `at`; none when the bytes there
/// are not one (see `utf8SequenceLength`) or `at` is past the end. [any thread]
std::optional<Utf8CodePoint> decodeUtf8(std::string_view text, std::size_t at);

/// As `decodeUtf8`, but a byte that starts no well-formed sequence reads as U+FFFD of one
/// byte, so that a walk over damaged text goes on and never takes it for anything else.
Utf8CodePoint decodeUtf8Lossy(std::string_view text, std::size_t at);

/// Whether the whole text is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

/// Appends the UTF-8 form of `code` (below U+110000) to `out`.
void appendUtf8(std::string& out, char32_t code);

} // namespace qv
