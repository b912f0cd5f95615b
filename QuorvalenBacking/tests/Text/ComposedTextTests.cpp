#include "Text/ComposedText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ComposedTextTest, LettersAndTheirMarksBecomeOneLetter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"e\u0301te\u0301", "\u00E9t\u00E9"},
        {"\u00E9t\u00E9", "\u00E9t\u00E9"},
        {"A\u030A", "\u00C5"},
        {"e\u0323\u0302", "\u1EC7"},             // two marks, one after the other
        {"\u1100\u1161\u11A8", "\uAC01"},        // a Hangul syllable from its letters
        {"\u0301e", "\u0301e"},                  // a mark before its letter stays
        {"q\u0301", "q\u0301"},                  // no composed letter exists
        {"plain", "plain"},
        {"\xff\x65\xcc\x81", "\xff\x65\xcc\x81"}, // not UTF-8: left alone
    };
    for (const auto& [text, composed] : cases)
        EXPECT_EQ(composedText(text), composed) << text;
    EXPECT_TRUE(sameText("Refrain \u00E9", "Refrain e\u0301"));
    EXPECT_FALSE(sameText("ete", "\u00E9t\u00E9"));
}

} // namespace
} // namespace qv
