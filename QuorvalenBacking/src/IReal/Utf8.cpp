/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Both directions substitute U+FFFD
 * for malformed input instead of failing, so broken text never stops a conversion.
 */
#include "Utf8.h"

#include "QuorvalenModels/Text/Utf8.h"

namespace qv::ireal {

namespace {

constexpr char32_t replacement = 0xFFFD;

} // namespace

std::string utf8Encoded(char32_t code)
{
    std::string text;
    appendUtf8(text, code);
    return text;
}

std::u16string utf16Units(std::string_view text)
{
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8CodePoint read = decodeUtf8Lossy(text, at);
        at += read.length;
        if (read.value >= 0x10000) {
            // Code points past U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose top bits give D83D and low ten bits DE00.
            units += static_cast<char16_t>(0xD800 + ((read.value - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((read.value - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(read.value);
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
        // The length test comes first, so a high surrogate at the very end never reads past the
        // view.
        if (high && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] <= 0xDFFF) {
            appendUtf8(text,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00));
            ++at;
        } else {
            appendUtf8(text, high || low ? replacement : unit);
        }
    }
    return text;
}

} // namespace qv::ireal
