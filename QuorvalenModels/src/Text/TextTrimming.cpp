/*
 * Trims Unicode whitespace from the ends of UTF-8 text and splits text into words, one code point
 * at a time, so a space of several bytes is removed whole. Trimming returns an owned string, while
 * the words are views into the caller's buffer and must not outlive it. The loops end because each
 * decoded step is at least one byte long, even on ill-formed input.
 */
#include "QuorvalenModels/Text/TextTrimming.h"

#include "QuorvalenModels/Text/Utf8.h"

namespace qv {

namespace {

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isSpace(char32_t c)
{
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F
           || c == 0x205F || c == 0x3000;
}

template <typename Predicate> std::string trimmed(std::string_view text, Predicate isTrimmed)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const Utf8CodePoint read = decodeUtf8Lossy(text, start);
        if (!isTrimmed(read.value)) {
            break;
        }
        start += read.length;
    }
    // The end moves past kept code points only, so inner spaces survive: in " a b " start is 1 and
    // end goes to 2, then 4, leaving "a b". Text made up of trimmed characters alone leaves end at
    // start and gives an empty string.
    std::size_t end = start;
    for (std::size_t at = start; at < text.size();) {
        const Utf8CodePoint read = decodeUtf8Lossy(text, at);
        at += read.length;
        if (!isTrimmed(read.value)) {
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

// A line break stops this trim, so spaces on its inner side stay too.
std::string trimmedSpaces(std::string_view text)
{
    return trimmed(text, isSpace);
}

std::size_t whitespaceLengthAt(std::string_view text, std::size_t at)
{
    // An ill-formed byte reads as U+FFFD: an overlong space is never taken for one.
    const Utf8CodePoint read = decodeUtf8Lossy(text, at);
    return isSpace(read.value) || isLineBreak(read.value) ? read.length : 0;
}

std::vector<std::string_view> whitespaceSeparatedWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t gap = whitespaceLengthAt(text, at);
        if (gap == 0) {
            at += decodeUtf8Lossy(text, at).length;
            continue;
        }
        // At a leading gap, or between two adjoining spaces, at equals start and no empty word is
        // stored.
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
        at += gap;
        start = at;
    }
    if (at > start) {
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

} // namespace qv
