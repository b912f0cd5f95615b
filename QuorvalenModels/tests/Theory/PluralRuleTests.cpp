/*
 * Checks which plural form a number takes in a given language. The language tag is first reduced
 * to a family, and the family's rule then maps the count to a category. Whole counts and
 * fractional values have separate entry points, which agree when a fractional value is in fact
 * whole.
 */
#include <QuorvalenModels/Theory/PluralRule.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using enum PluralCategory;

// Each language in the row is tried with each count, and all pairs must give the same category.
struct CountCase {
    std::vector<std::string_view> languages;
    std::vector<std::int64_t> counts;
    PluralCategory expected;
};

TEST(PluralRule, Counts)
{
    // Sign is ignored, so -1 counts as 1. In Russian 21 and 101 take the form of 1, while in
    // Polish they are many; 11, 12 and 14 are many in Russian despite their last digit.
    const std::vector<CountCase> cases{
        {{"en", "en-GB", "de", "es", "", "zh_Hans", "-"}, {1, -1}, one},
        {{"en", "en-GB", "de", "es", ""}, {0, 2, 11}, other},
        {{"fr", "FR", "fr-CA", "-fr"}, {0, 1, -1}, one},
        {{"fr"}, {2, 100}, other},
        {{"ja", "zh-Hans", "ko", "tr", "vi", "th"}, {0, 1, 2, 5}, other},
        {{"ru", "uk-UA", "be"}, {1, 21, 101}, one},
        {{"ru", "uk-UA", "be"}, {2, 3, 4, 22, 104}, few},
        {{"ru", "uk-UA", "be"}, {0, 5, 11, 12, 14, 25, 111, 112}, many},
        {{"pl", "pl-PL"}, {1}, one},
        {{"pl", "pl-PL"}, {2, 4, 22, 104}, few},
        {{"pl", "pl-PL"}, {0, 5, 12, 14, 21, 101, 112}, many},
    };
    for (const auto& test : cases) {
        for (const auto language : test.languages) {
            for (const auto count : test.counts) {
                EXPECT_EQ(PluralRule::category(count, language), test.expected) << language << " " << count;
            }
        }
    }
    // The smallest value has no positive counterpart in 64 bits. It ends in 08, which makes it
    // many.
    EXPECT_EQ(PluralRule::category(std::numeric_limits<std::int64_t>::min(), "ru"), many);
}

TEST(PluralRule, Families)
{
    using Family = PluralRule::PluralFamily;
    // A language without a family of its own follows the English rule.
    EXPECT_EQ(PluralRule::languageFamily("pt-BR"), Family::english);
    EXPECT_EQ(PluralRule::languageFamily("zh-Hans"), Family::noPlural);
    // Only a hyphen ends the language part, so with an underscore the tag is not recognised as zh.
    EXPECT_EQ(PluralRule::languageFamily("zh_Hans"), Family::english);
    EXPECT_EQ(PluralRule::languageFamily("UK"), Family::eastSlavic);
    // Empty parts before the first real one are skipped.
    EXPECT_EQ(PluralRule::languageFamily("--pl"), Family::polish);
}

TEST(PluralRule, Fractions)
{
    // A true fraction is other, except in French, where a magnitude below 2 is one: 1.5 and -1.5
    // pass, 2.5 does not. Whole values use the count rule, so 2.0 is few in Russian. NaN, infinity
    // and 1e300, which no 64-bit count can hold, are other.
    const std::vector<std::tuple<double, std::string_view, PluralCategory>> cases{
        {1.5, "fr", one},
        {1.5, "en", other},
        {1.5, "ru", other},
        {0.5, "fr", one},
        {0.5, "ru", other},
        {-1.5, "fr", one},
        {2.5, "fr", other},
        {2.5, "pl", other},
        {2.0, "en", other},
        {2.0, "ru", few},
        {1.0, "en", one},
        {0.0, "pl", many},
        {std::nan(""), "fr", other},
        {INFINITY, "en", other},
        {1e300, "ru", other},
    };
    for (const auto& [value, language, expected] : cases) {
        EXPECT_EQ(PluralRule::categoryForFraction(value, language), expected) << value << " " << language;
    }
}

TEST(PluralCategory, RawValues)
{
    for (const auto category : allPluralCategories) {
        EXPECT_EQ(pluralCategoryFromRaw(rawValue(category)), category);
    }
    // Raw values are case-sensitive, and empty text names no category.
    EXPECT_FALSE(pluralCategoryFromRaw("One"));
    EXPECT_FALSE(pluralCategoryFromRaw(""));
}

} // namespace
} // namespace qv
