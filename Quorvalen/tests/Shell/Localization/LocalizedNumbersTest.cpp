/*
 * Checks decimalText in French and English: the decimal mark, the rounding, and that a value that
 * is not a number still gives some text.
 */
#include "Shell/Localization/LocalizedNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// A shown number takes the mark of the language the app speaks, whatever the system's locale.
TEST(LocalizedNumbersTest, DecimalsTakeTheAppLanguagesMark)
{
    // The single entry only gives the localizer a table for its language; its text plays no part
    // in the numbers.
    const Localizer french({{"fr", {{"nav.tuner", "Accordeur"}}}}, {"fr"});
    const Localizer english({{"en", {{"nav.tuner", "Tuner"}}}}, {"en"});
    const struct {
        double value;
        int decimals;
        const char* french;
        const char* english;
    } cases[] = {
        {1, 2, "1,00", "1.00"},     {-2.5, 1, "-2,5", "-2.5"}, {0.25, 1, "0,3", "0.3"},
        {-0.04, 1, "0,0", "0.0"},   {1234.5, 1, "1234,5", "1234.5"}, {7, 0, "7", "7"},
    };
    // One row serves both languages, so the two results may differ in nothing but the mark: -2.5
    // gives "-2,5" and "-2.5".
    for (const auto& each : cases) {
        EXPECT_EQ(decimalText(each.value, each.decimals, french), QString::fromUtf8(each.french)) << each.value;
        EXPECT_EQ(decimalText(each.value, each.decimals, english), QString::fromUtf8(each.english)) << each.value;
    }
    EXPECT_FALSE(decimalText(std::nan(""), 1, french).isEmpty());
}

} // namespace
} // namespace qv
