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
        {"e\u0323\u0302", "\u1EC7"},      // two marks, one after the other
        {"\u1100\u1161\u11A8", "\uAC01"}, // a Hangul syllable from its letters
        {"\u0301e", "\u0301e"},           // a mark before its letter stays
        {"q\u0301", "q\u0301"},           // no composed letter exists
        {"plain", "plain"},
        {"\xff\x65\xcc\x81", "\xff\x65\xcc\x81"}, // not UTF-8: left alone
        {"e\u0302\u0323", "\u1EC7"},              // marks in another order than their classes
        {"\u00EA\u0323", "\u1EC7"},               // a composed letter and a mark below
        {"\u212B", "\u00C5"},                     // the ångström sign is the letter
        {"q\u0307\u0323", "q\u0323\u0307"},       // no composed letter, marks still ordered
        {"q\u0323\u0307", "q\u0323\u0307"},
    };
    for (const auto& [text, composed] : cases)
        EXPECT_EQ(composedText(text), composed) << text;
    EXPECT_TRUE(sameText("Refrain \u00E9", "Refrain e\u0301"));
    EXPECT_FALSE(sameText("ete", "\u00E9t\u00E9"));
    for (const char* other : {"e\u0302\u0323", "\u00EA\u0323", "e\u0323\u0302"})
        EXPECT_TRUE(sameText("\u1EC7", other)) << other;
    EXPECT_TRUE(sameText("\u00C5", "\u212B"));
    EXPECT_TRUE(sameText("K", "\u212A")); // the kelvin sign composes to a plain letter
    EXPECT_FALSE(sameText("Verse", "verse"));
    EXPECT_TRUE(sameText("q\u0323\u0307", "q\u0307\u0323"));
}

} // namespace
} // namespace qv
