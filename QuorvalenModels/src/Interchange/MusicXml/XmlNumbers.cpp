/*
 * Converts element and attribute text into numbers, trimmed views, lower-case strings and pitch
 * steps. The number readers check the whole text against a strict decimal form and return nothing
 * when it does not fit, so each caller chooses its own fallback. Neither of them trims white space
 * first.
 */
#include "Interchange/MusicXml/XmlNumbers.h"

#include "Interchange/SaturatingMath.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace qv::musicxml {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts the digits in a row from a position; at the end of the text the count is 0.
std::size_t digitsFrom(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

} // namespace

// The result is a view into the given text and is valid as long as those characters are.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::optional<std::int64_t> integerValue(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || digitsFrom(text, 0) != text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        value = interchange::saturatingAdd(interchange::saturatingMultiply(value, 10), c - '0');
    }
    // The magnitude saturates at the largest integer, so negating it cannot overflow.
    return negative ? -value : value;
}

std::optional<double> realValue(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t whole = digitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = digitsFrom(text, at + 1);
        at += 1 + fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t digits = digitsFrom(text, exponent);
        if (digits == 0) {
            return std::nullopt;
        }
        at = exponent + digits;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // std::from_chars takes a leading minus but no plus. The text is not empty here, as a digit
    // has been found.
    const std::string_view number = text.front() == '+' ? text.substr(1) : text;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value out of range for a double, such as "1e999", gives none rather than a limit.
    if (result.ec != std::errc{} || result.ptr != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string lowercased(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold; hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<int> semitoneOfStep(std::string_view step)
{
    static constexpr std::pair<std::string_view, int> steps[] = {{"C", 0}, {"D", 2}, {"E", 4}, {"F", 5},
                                                                 {"G", 7}, {"A", 9}, {"B", 11}};
    // Alterations are not part of a step: "C" matches, "Cb" does not.
    for (const auto& [letter, semitone] : steps) {
        if (letter == step) {
            return semitone;
        }
    }
    return std::nullopt;
}

} // namespace qv::musicxml
