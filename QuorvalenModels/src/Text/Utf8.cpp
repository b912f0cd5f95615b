/*
 * Decodes, validates and writes UTF-8. Reading relies on utf8SequenceLength, where a length of 0
 * means no well-formed sequence: the strict decoder turns that into nullopt, the lossy one into
 * U+FFFD, and validation into false.
 */
#include "QuorvalenModels/Text/Utf8.h"

namespace qv {

std::optional<Utf8CodePoint> decodeUtf8(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    const std::size_t length = utf8SequenceLength(bytes, text.size() - at);
    if (length == 0)
        return std::nullopt;
    // The lead byte keeps 7, 5, 4 or 3 bits; each continuation byte adds 6.
    constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For the bytes E2 99 AD the value goes 0x2, 0x99, 0x266D, which is the flat sign.
    char32_t value = bytes[0] & leadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        value = (value << 6) | (bytes[k] & 0x3F);
    return Utf8CodePoint{value, length};
}

// The replacement is one byte long, so a caller resumes at the very next byte. An offset at or
// past the end gives U+FFFD too, so callers must test the bound themselves.
Utf8CodePoint decodeUtf8Lossy(std::string_view text, std::size_t at)
{
    return decodeUtf8(text, at).value_or(Utf8CodePoint{0xFFFD, 1});
}

bool isValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(bytes + at, text.size() - at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Expects a Unicode scalar value, since the branches only choose the byte count by size. For
// example, 0xE9 takes two bytes, C3 A9.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace qv
