/*
 * Chooses the plural category that a number takes in a language. The language code is cut to its
 * primary part and mapped to a family, whose rule is then applied to the magnitude, so the sign
 * has no effect. Fractional input with a whole value goes through the same count rule.
 */
#include "QuorvalenModels/Theory/PluralRule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace qv {

std::string_view rawValue(PluralCategory category)
{
    // The enum value is the index here, so the names must stand in the order of the enumerators.
    constexpr std::array<std::string_view, 4> names{"one", "few", "many", "other"};
    return names[static_cast<std::size_t>(category)];
}

std::optional<PluralCategory> pluralCategoryFromRaw(std::string_view text)
{
    for (const PluralCategory category : allPluralCategories) {
        if (rawValue(category) == text) {
            return category;
        }
    }
    return std::nullopt;
}

namespace PluralRule {

namespace {

// The first non-empty piece between "-" separators, or the whole code when there is none.
std::string primaryLanguage(std::string_view code)
{
    std::string_view rest = code;
    std::string_view first = code;
    // "fr-CA" stops at "fr", and "-fr" skips its empty first piece and gives "fr" too. With "--"
    // the pieces are all empty, so the whole code is kept and later falls to the English family.
    while (!rest.empty()) {
        const auto dash = rest.find('-');
        const auto piece = rest.substr(0, dash);
        if (!piece.empty()) {
            first = piece;
            break;
        }
        rest = dash == std::string_view::npos ? std::string_view{} : rest.substr(dash + 1);
    }
    std::string lowered(first);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 0x7F can be as plain char.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return lowered;
}

// True for a last digit of 2 to 4 unless the last two digits are 12 to 14: 3 and 22 pass, 12 and
// 112 do not.
bool isFew(std::uint64_t magnitude)
{
    const auto lastDigit = magnitude % 10;
    const auto lastTwo = magnitude % 100;
    return lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
}

// The magnitude of a count without overflow for the most negative value.
std::uint64_t magnitudeOf(std::int64_t count)
{
    // Unsigned subtraction wraps by definition, so -5 gives 5 and the lowest value gives 2^63;
    // negating that value as a signed number would overflow.
    return count < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(count)
                     : static_cast<std::uint64_t>(count);
}

} // namespace

PluralFamily languageFamily(std::string_view languageCode)
{
    const std::string language = primaryLanguage(languageCode);
    for (const auto* code : {"ja", "ko", "zh", "tr", "vi", "th"}) {
        if (language == code) {
            return PluralFamily::noPlural;
        }
    }
    if (language == "fr") {
        return PluralFamily::french;
    }
    if (language == "ru" || language == "uk" || language == "be") {
        return PluralFamily::eastSlavic;
    }
    // Languages not listed above, and an empty code, follow the English rule.
    return language == "pl" ? PluralFamily::polish : PluralFamily::english;
}

PluralCategory category(std::int64_t count, std::string_view languageCode)
{
    const std::uint64_t n = magnitudeOf(count);
    switch (languageFamily(languageCode)) {
    case PluralFamily::noPlural:
        return PluralCategory::other;
    case PluralFamily::english:
        return n == 1 ? PluralCategory::one : PluralCategory::other;
    case PluralFamily::french:
        // Zero is singular in French, unlike in the English case above.
        return n < 2 ? PluralCategory::one : PluralCategory::other;
    case PluralFamily::eastSlavic:
        // 1, 21 and 101 are "one", but 11 and 111 go on to "many".
        if (n % 10 == 1 && n % 100 != 11) {
            return PluralCategory::one;
        }
        return isFew(n) ? PluralCategory::few : PluralCategory::many;
    case PluralFamily::polish:
        // Only 1 itself is "one" here: 21 ends in 1 but gives "many".
        if (n == 1) {
            return PluralCategory::one;
        }
        return isFew(n) ? PluralCategory::few : PluralCategory::many;
    }
    return PluralCategory::other;
}

PluralCategory categoryForFraction(double value, std::string_view languageCode)
{
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    // Whole values within the 64-bit range follow the count rule; larger ones, infinities and
    // values that are not numbers fall through to "other".
    if (std::isfinite(magnitude) && magnitude == whole && magnitude < 9223372036854775808.0) {
        return category(static_cast<std::int64_t>(magnitude), languageCode);
    }
    // In French 1.5 has the whole part 1 and is "one", while 2.5 is "other". In the other families
    // a number with a fractional part is "other".
    if (languageFamily(languageCode) == PluralFamily::french && std::isfinite(magnitude) && whole < 2) {
        return PluralCategory::one;
    }
    return PluralCategory::other;
}

} // namespace PluralRule

} // namespace qv
