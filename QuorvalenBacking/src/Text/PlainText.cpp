/*
 * Handles text byte by byte, without the locale. The case functions change only the 26 ASCII
 * letters, so the bytes of a multi-byte UTF-8 character pass through as they are. Trimming, first
 * word and splitting return views into the caller's characters, which must outlive them, while the
 * other text results are new strings.
 */
#include "PlainText.h"

#include <algorithm>

namespace qv::plaintext {

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

std::string uppered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return result;
}

bool sameIgnoringCase(std::string_view first, std::string_view second)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // With both ends given, texts of different lengths compare unequal and neither is read past
    // its end. No lowered copies are made.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A character that is not blank exists here, so the backward search finds one too. In "  ab "
    // the first is at 2 and the last at 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view firstWord(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return {};
    }
    // When no space follows, find gives npos, and the huge count left after the subtraction is cut
    // by substr to the end of the text. Only a space ends the word; a tab stays in it.
    return text.substr(start, text.find(' ', start) - start);
}

std::string replacedAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start)).append(to);
        // The search goes on behind the match in the source text, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "b" gives "ba".
        start = found + from.size();
    }
    return result.append(text.substr(start));
}

std::vector<std::string_view> pieces(std::string_view text, char separator)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        // A missing separator counts as one at the end of the text; `start` then becomes size + 1
        // and the loop ends. For "a,,b" the ends are 1, 2 and 4: the second piece is empty and
        // skipped.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            result.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            result.append(separator);
        }
        result.append(items[i]);
    }
    return result;
}

} // namespace qv::plaintext
