/*
 * Trims and splits UTF-8 text at Unicode white space. decodeAt() reads one code point and its byte
 * length, isSpace() and isLineBreak() classify it, and the public functions advance by that length
 * so that multi-byte characters stay whole. Offsets and lengths are in bytes.
 */
#include "QuorvalenModels/Score/TextTrimming.h"

#include <cstdint>

namespace qv {

namespace {

// Decodes the code point starting at `at`; invalid bytes decode as themselves so that
// they are never taken for white space.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    // The length stays 1 on the failure paths, so callers still advance past a malformed byte. The
    // 0xFFFD returned there matches neither white-space test.
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    // A stray continuation byte gives 1 here, and a sequence cut off by the end of the text is
    // caught by the size check.
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (expected == 1 || at + expected > text.size()) {
        return 0xFFFD;
    }
    // The shift keeps the payload bits of the lead byte: for three bytes the mask is 0x0F. Bytes
    // E2 80 A8 thus build up 0x2, 0x80 and 0x2028, a line break.
    char32_t value = lead & (0x7F >> expected);
    for (std::size_t i = 1; i < expected; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    length = expected;
    return value;
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isSpace(char32_t c)
{
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F
           || c == 0x205F || c == 0x3000;
}

// The text is scanned forwards even for its end, because characters vary in length. The end moves
// past each character that is kept, so inner white space survives. Text made up wholly of trimmed
// characters gives an empty string.
template <typename Predicate> std::string trimmed(std::string_view text, Predicate isTrimmed)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t length = 0;
        if (!isTrimmed(decodeAt(text, start, length))) {
            break;
        }
        start += length;
    }
    std::size_t end = start;
    for (std::size_t at = start; at < text.size();) {
        std::size_t length = 0;
        const bool trimmedHere = isTrimmed(decodeAt(text, at, length));
        at += length;
        if (!trimmedHere) {
            end = at;
        }
    }
    return std::string(text.substr(start, end - start));
}

} // namespace

std::string trimmedWhitespace(std::string_view text)
{
    return trimmed(text, [](char32_t c) { return isSpace(c) || isLineBreak(c); });
}

// Line breaks are not trimmed, and they also shield any spaces on their inner side.
std::string trimmedSpaces(std::string_view text)
{
    return trimmed(text, isSpace);
}

// Returns the width in bytes, such as 2 for a no-break space, or 0 if no white space starts here.
// The position must lie inside the text.
std::size_t whitespaceLengthAt(std::string_view text, std::size_t at)
{
    std::size_t length = 0;
    const char32_t c = decodeAt(text, at, length);
    return isSpace(c) || isLineBreak(c) ? length : 0;
}

// The words are views into text, which must outlive them.
std::vector<std::string_view> whitespaceSeparatedWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t gap = whitespaceLengthAt(text, at);
        if (gap == 0) {
            std::size_t length = 0;
            decodeAt(text, at, length);
            at += length;
            continue;
        }
        // In a run of white space, at still equals start after the first gap, so no empty word is
        // added.
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
        at += gap;
        start = at;
    }
    // The last word has no white space after it to trigger the push in the loop.
    if (at > start) {
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

} // namespace qv
