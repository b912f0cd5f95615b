#include "Utf8.h"

#include <cstdint>

namespace qv::ireal {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The code point at `at` and its length; an invalid sequence is U+FFFD of length 1.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t expected = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (expected == 0 || at + expected > text.size()) {
        return replacement;
    }
    char32_t value = lead & (0x7F >> expected);
    for (std::size_t i = 1; i < expected; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return replacement;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    const char32_t smallest = expected == 2 ? 0x80 : expected == 3 ? 0x800 : 0x10000;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return replacement;
    }
    length = expected;
    return value;
}

} // namespace

std::string utf8Encoded(char32_t code)
{
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const char32_t code = decodeAt(text, at, length);
        if (code == replacement && text.substr(at, 3) != "\xEF\xBF\xBD") {
            return false;
        }
        at += length;
    }
    return true;
}

std::u16string utf16Units(std::string_view text)
{
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const char32_t code = decodeAt(text, at, length);
        at += length;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
    }
    return units;
}

std::string utf8Text(std::u16string_view units)
{
    std::string text;
    for (std::size_t at = 0; at < units.size(); ++at) {
        const char16_t unit = units[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF) {
            text += utf8Encoded(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00));
            ++at;
        } else {
            text += utf8Encoded(high || low ? replacement : unit);
        }
    }
    return text;
}

} // namespace qv::ireal
