/*
 * Runs formatLocalized over a table of formats and arguments and compares the whole output, with
 * the format as the failure message.
 */
#include "Shell/Localization/LocalizedFormat.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
};

TEST(LocalizedFormatTest, FillsPlaceholders)
{
    // A placeholder without an argument stays as written, while an argument of the wrong type
    // still gives text: "%d" with "x" gives 0. Positions count from 1, so "%0$@" stays literal.
    // 441.25 is an exact tie and rounds to the even digit, 441.2.
    const std::vector<FormatCase> cases = {
        {"Save “%@”?", {std::string("Blues")}, "Save “Blues”?"},
        {"%d scores", {std::int64_t{3}}, "3 scores"},
        {"%lld beats, %ld bars", {std::int64_t{-12}, std::int64_t{4}}, "-12 beats, 4 bars"},
        {"%2$@ then %1$@", {std::string("a"), std::string("b")}, "b then a"},
        {"%1$d of %2$d", {std::int64_t{2}, std::int64_t{9}}, "2 of 9"},
        {"%.1f Hz", {441.25}, "441.2 Hz"},
        {"%.2f", {std::int64_t{3}}, "3.00"},
        {"100%% sure", {}, "100% sure"},
        {"%@ left", {}, "%@ left"},
        {"%d", {std::string("x")}, "0"},
        {"%@", {std::int64_t{7}}, "7"},
        {"odd % sign", {}, "odd % sign"},
        {"ends with %", {}, "ends with %"},
        {"%0$@", {std::string("a")}, "%0$@"},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(formatLocalized(testCase.format, testCase.arguments), testCase.expected) << testCase.format;
}

} // namespace
} // namespace qv
