/*
 * Fills printf-like placeholders in translated texts with typed arguments. formatLocalized copies
 * plain text and hands what follows each single percent sign to parsePlaceholder, then render
 * converts the chosen argument as the placeholder asks. Arguments are taken in order unless a
 * placeholder names its position, which lets a translation reorder them. What cannot be parsed or
 * has no argument stays in the result as written.
 */
#include "Shell/Localization/LocalizedFormat.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <optional>

namespace qv {

namespace {

struct Placeholder {
    std::optional<std::size_t> position; // 1-based, when written as "%n$"
    std::optional<int> precision;
    char conversion = '\0';
    // Counted without the percent sign: "%2$@" has length 3.
    std::size_t length = 0;
};

std::optional<Placeholder> parsePlaceholder(std::string_view text)
{
    // text starts just after '%'.
    Placeholder placeholder;
    std::size_t index = 0;
    std::size_t digitsEnd = 0;
    while (digitsEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[digitsEnd])))
        ++digitsEnd;
    // Digits are a position only when a dollar sign follows. In "%5d" they are not consumed, so
    // the 5 is met as a conversion and the placeholder is rejected.
    if (digitsEnd > 0 && digitsEnd < text.size() && text[digitsEnd] == '$') {
        placeholder.position = std::stoul(std::string(text.substr(0, digitsEnd)));
        index = digitsEnd + 1;
    }
    if (index < text.size() && text[index] == '.') {
        std::size_t end = index + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == index + 1)
            return std::nullopt;
        placeholder.precision = std::stoi(std::string(text.substr(index + 1, end - index - 1)));
        index = end;
    }
    // Length modifiers are skipped because the argument carries its own type; "%lld" reads like
    // "%d".
    while (index < text.size() && (text[index] == 'l' || text[index] == 'q'))
        ++index;
    if (index >= text.size())
        return std::nullopt;
    const char conversion = text[index];
    if (conversion != '@' && conversion != 'd' && conversion != 'i' && conversion != 'u' && conversion != 'f')
        return std::nullopt;
    placeholder.conversion = conversion;
    placeholder.length = index + 1;
    return placeholder;
}

std::string asText(const FormatArgument& argument)
{
    if (const auto* text = std::get_if<std::string>(&argument))
        return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&argument))
        return fmt::format("{}", *integer);
    return fmt::format("{}", std::get<double>(argument));
}

std::int64_t asInteger(const FormatArgument& argument)
{
    if (const auto* integer = std::get_if<std::int64_t>(&argument))
        return *integer;
    // Converting infinity or NaN to an integer is undefined in C++, so both become 0. Other values
    // lose their fraction: 2.9 gives 2.
    if (const auto* number = std::get_if<double>(&argument))
        return std::isfinite(*number) ? static_cast<std::int64_t>(*number) : 0;
    return 0;
}

std::string render(const Placeholder& placeholder, const FormatArgument& argument)
{
    switch (placeholder.conversion) {
    case '@':
        return asText(argument);
    case 'f': {
        const double number = std::holds_alternative<double>(argument)
                                  ? std::get<double>(argument)
                                  : static_cast<double>(asInteger(argument));
        // Six decimals is the printf default. With "%.1f", 2.25 is written with one decimal.
        return fmt::format("{:.{}f}", number, placeholder.precision.value_or(6));
    }
    default:
        return fmt::format("{}", asInteger(argument));
    }
}

} // namespace

std::string formatLocalized(std::string_view format, const std::vector<FormatArgument>& arguments)
{
    std::string result;
    result.reserve(format.size());
    std::size_t nextArgument = 0;
    for (std::size_t index = 0; index < format.size(); ++index) {
        if (format[index] != '%') {
            result += format[index];
            continue;
        }
        if (index + 1 < format.size() && format[index + 1] == '%') {
            result += '%';
            ++index;
            continue;
        }
        const auto placeholder = parsePlaceholder(format.substr(index + 1));
        // Only the percent sign is copied here; the loop then takes the following characters as
        // plain text.
        if (!placeholder) {
            result += '%';
            continue;
        }
        // A numbered placeholder does not advance nextArgument: "%2$@ %@" with a and b gives "b
        // a".
        const std::size_t argumentIndex = placeholder->position ? *placeholder->position - 1 : nextArgument++;
        const std::string_view written = format.substr(index, placeholder->length + 1);
        // Position 0 is tested by itself because subtracting 1 from it wraps around in an unsigned
        // type.
        if (placeholder->position == std::size_t{0} || argumentIndex >= arguments.size())
            result += written;
        else
            result += render(*placeholder, arguments[argumentIndex]);
        // The loop's own increment accounts for the percent sign.
        index += placeholder->length;
    }
    return result;
}

} // namespace qv
