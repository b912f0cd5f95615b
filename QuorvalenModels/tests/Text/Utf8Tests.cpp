/*
 * Checks strict and lossy UTF-8 decoding against tables of ill-formed and well-formed sequences,
 * then checks that the trimming and word-splitting functions agree with the strict reading. The
 * strict decoder answers nullopt where the lossy one answers U+FFFD with a length of one byte.
 * Well-formed entries are also encoded again, so decoder and encoder are held to the same bytes.
 */
#include "QuorvalenModels/Text/TextTrimming.h"
#include "QuorvalenModels/Text/Utf8.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One ill-formed sequence with its label; the test unpacks the fields by position, so their order
// matters.
struct Invalid {
    const char* why;
    std::string_view bytes;
};

// Every way a sequence can be ill-formed, at the edges of what is allowed.
constexpr Invalid invalidSequences[] = {
    {"overlong two bytes (U+0000)", "\xC0\x80"},
    {"overlong two bytes (U+007F)", "\xC1\xBF"},
    {"overlong space", "\xC0\xA0"},
    {"overlong three bytes (U+0020)", "\xE0\x80\xA0"},
    {"overlong three bytes (U+07FF)", "\xE0\x9F\xBF"},
    {"overlong four bytes (U+00A0)", "\xF0\x80\x82\xA0"},
    {"overlong four bytes (U+FFFF)", "\xF0\x8F\xBF\xBF"},
    {"first high surrogate", "\xED\xA0\x80"},
    {"last low surrogate", "\xED\xBF\xBF"},
    {"U+110000", "\xF4\x90\x80\x80"},
    {"lead byte beyond U+10FFFF", "\xF5\x80\x80\x80"},
    {"five-byte lead", "\xF8\x88\x80\x80\x80"},
    {"byte 0xFF", "\xFF"},
    {"lone continuation byte", "\x80"},
    {"last continuation byte", "\xBF"},
    {"two-byte lead at the end", "\xC3"},
    {"three-byte sequence cut after two", "\xE2\x82"},
    {"four-byte sequence cut after three", "\xF0\x9F\x98"},
    {"lead followed by ASCII", "\xC3\x28"},
    {"three-byte lead, second byte ASCII", "\xE2\x28\xA1"},
    {"four-byte lead, last byte ASCII", "\xF0\x90\x80\x28"},
};

TEST(Utf8Test, IllFormedSequencesAreRefusedAndReadAsOneReplacementByte)
{
    for (const auto& [why, bytes] : invalidSequences) {
        SCOPED_TRACE(why);
        EXPECT_EQ(decodeUtf8(bytes, 0), std::nullopt);
        EXPECT_FALSE(isValidUtf8(bytes));
        // Surrounding text shows that damage is found in mid-string, and that a cut sequence such
        // as C3 does not take the following space as its continuation.
        EXPECT_FALSE(isValidUtf8(std::string("ok ") + std::string(bytes) + " ok"));
        // Length 1, even for a longer bad sequence, lets a reader resume at the very next byte.
        EXPECT_EQ(decodeUtf8Lossy(bytes, 0), (Utf8CodePoint{0xFFFD, 1}));
    }
}

TEST(Utf8Test, WellFormedSequencesDecodeAtTheEdgesOfEachLength)
{
    // The U+0000 entry states its length, because a view built from a plain literal would stop at
    // the zero byte and be empty.
    const struct {
        std::string_view bytes;
        char32_t value;
    } valid[] = {
        {std::string_view("\0", 1), 0x0},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBD", 0xFFFD},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\x9D\x84\xAA", 0x1D12A},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& [bytes, value] : valid) {
        SCOPED_TRACE(static_cast<unsigned>(value));
        EXPECT_EQ(decodeUtf8(bytes, 0), (Utf8CodePoint{value, bytes.size()}));
        EXPECT_TRUE(isValidUtf8(bytes));
        std::string encoded;
        appendUtf8(encoded, value);
        EXPECT_EQ(encoded, bytes);
    }
    // C3 A9 carries the bits 00011 and 101001, which join to 0xE9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9", 1), (Utf8CodePoint{0xE9, 2})) << "decodes at the offset given";
    EXPECT_EQ(decodeUtf8("a", 1), std::nullopt) << "nothing past the end";
}

// An overlong form of a space is damaged text, not a space: trimming and word splitting keep it.
TEST(Utf8Test, OverlongSpacesAreNeverTrimmedOrSplitOn)
{
    // The letter x ends the hex escape before it; a letter from a to f there would be read as part
    // of the escape.
    EXPECT_EQ(trimmedWhitespace("\xC0\xA0x\xE0\x80\xA0"), "\xC0\xA0x\xE0\x80\xA0");
    EXPECT_EQ(trimmedSpaces("\xF0\x80\x82\xA0x\xE0\x80\x89"), "\xF0\x80\x82\xA0x\xE0\x80\x89");
    // E0 80 8A would give a line feed if its padding bits were accepted, so a whitespace length of
    // 0 shows that it is not.
    EXPECT_EQ(whitespaceLengthAt("\xE0\x80\x8A", 0), 0U);
    EXPECT_EQ(whitespaceSeparatedWords("a\xC0\xA0z b"), (std::vector<std::string_view>{"a\xC0\xA0z", "b"}));
}

} // namespace
} // namespace qv
