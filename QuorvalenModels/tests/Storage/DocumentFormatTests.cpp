/*
 * Tests the text forms that documents are stored in: JSON, dates and identifiers. For each form
 * there are checks of the exact text written, of the variants accepted on reading and of those
 * refused. The JSON reader and writer report trouble by throwing JsonReadError and JsonWriteError,
 * while the date and identifier parsers return an empty optional. Several tests feed written text
 * back to the parser, since saving a document again must not change it.
 */
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/IsoDate.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(DocumentJsonTest, WritesSortedTwoSpaceTextThatIsStable)
{
    // Keys come out sorted at both levels, but the list stays 3, 1 because array order carries
    // meaning. The accented letter is written as it is, not as an escape.
    nlohmann::json value = {{"zeta", 1}, {"alpha", {{"b", 0.5}, {"a", "é"}}}, {"list", {3, 1}}};
    const std::string text = writeDocumentJson(value);
    EXPECT_EQ(
        text,
        "{\n  \"alpha\": {\n    \"a\": \"é\",\n    \"b\": 0.5\n  },\n  \"list\": [\n    3,\n    1\n  ],\n"
        "  \"zeta\": 1\n}");
    EXPECT_EQ(writeDocumentJson(parseDocumentJson(text)), text);
}

TEST(DocumentJsonTest, RefusesNonFiniteNumbersAndTextThatIsNotUtf8)
{
    // nlohmann::json writes a non-finite number as null, which would lose the value silently, so
    // the writer has to find it first. The bad number sits in an array inside an object, so
    // checking top-level values is not enough.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(writeDocumentJson(nlohmann::json{{"x", {1, bad}}}), JsonWriteError);
    }
    // The byte E9 opens a three-byte UTF-8 sequence, but the string ends there. Both writing and
    // reading must refuse it.
    EXPECT_THROW(writeDocumentJson(nlohmann::json{{"title", "caf\xE9"}}), JsonWriteError);
    EXPECT_THROW(parseDocumentJson(std::string_view("{\"title\": \"caf\xE9\"}")), JsonReadError);
}

TEST(DocumentJsonTest, RefusesBadSyntaxAndDeepNesting)
{
    EXPECT_THROW(parseDocumentJson(std::string_view("{\"a\":")), JsonReadError);
    EXPECT_THROW(parseDocumentJson(std::string_view("")), JsonReadError);
    // The brackets are balanced, so depth is the only thing wrong with this text. A recursive
    // parser without a limit could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(parseDocumentJson(deep), JsonReadError);
    // Brackets inside strings do not count as nesting.
    EXPECT_EQ(parseDocumentJson("[\"" + std::string(1000, '[') + "\\\"\"]")[0].get<std::string>().size(),
              1001u);
}

// Document text is read by a parser of its own, for speed; nlohmann::json's reading of the
// same text is the reference for what is accepted and what it reads as.
TEST(DocumentJsonTest, ReadsTextAsTheReferenceParserDoes)
{
    // The numbers sit on the edges of the 64-bit types: 18446744073709551615 is the largest
    // unsigned value and the next entry is one past it. Values too small for a double are
    // accepted, while 1e400 is refused as too large. The escapes include a surrogate pair, and
    // among the refused texts are its halves alone. The raw bytes cover overlong forms, encoded
    // surrogates and code points past U+10FFFF.
    const char* texts[] = {
        "{\"a\": [1, -2, 3.5, -0, 0, -0.0, 1e5, 1E-5, 2.5e+3, 0.1]}",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[123456789012345678901234567890, 1e-400, -1e-400, 4.9e-324]",
        "[\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\", \"\\u0041\\u00e9\\u20AC\\ud834\\udd1e\\u0000\"]",
        "\xEF\xBB\xBF {\"x\": \"é€𝄞\xED\x9F\xBF\xF4\x8F\xBF\xBF\xE0\xA0\x80\xF0\x90\x80\x80\"} ", " [ ] ",
        "{}", "\"s\"", "12", "true", "null",
        // Refused:
        "1e400", "-1e400", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "{1: 2}", "01", "1.", ".5", "-", "+1", "1e",
        "0x10", "tru", "nul", "[true false]", "[] []", "\"\\x\"", "\"\\u12\"", "\"\\ud834\"", "\"\\udd1e\"",
        "\"\\ud834\\u0041\"", "\"tab\there\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xE0\x80\xAF\"", "\"\xF5\x80\x80\x80\"", "\"\xC3\"", "\"\x80\"", "\"open", "[1, 2", "// note\n1",
        "\xEF\xBB", "[\x01]"};
    std::vector<std::string> cases(std::begin(texts), std::end(texts));
    // These texts contain a zero byte, so their length is given explicitly. Built from a plain C
    // string, they would end at that byte and the first would become a valid document.
    cases.push_back(std::string("[1] \0 tail", 10));
    cases.push_back(std::string("[1, \0]", 7));
    for (const std::string& text : cases) {
        // A refusal leaves its optional empty, so one comparison covers both whether the text is
        // accepted and what it reads as. Comparing dumps also tells an integer from a
        // floating-point number, as 1 and 1.0 print differently.
        std::optional<std::string> reference, read;
        try {
            reference = nlohmann::json::parse(text).dump();
        } catch (const nlohmann::json::exception&) {
        }
        try {
            read = parseDocumentJson(text).dump();
        } catch (const JsonReadError&) {
        }
        EXPECT_EQ(read, reference) << text;
    }
}

TEST(IsoDateTest, FormatsUtcToTheWholeSecond)
{
    using namespace std::chrono;
    // The 999 milliseconds are cut off, not rounded up to 18:05:01.
    const Timestamp time = sys_days(year(2026) / 1 / 31) + hours(18) + minutes(5) + milliseconds(999);
    EXPECT_EQ(formatIsoDate(time), "2026-01-31T18:05:00Z");
    EXPECT_EQ(formatIsoDate(Timestamp{}), "1970-01-01T00:00:00Z");
}

TEST(IsoDateTest, ParsesInternetDateTimes)
{
    using namespace std::chrono;
    // All five spellings name the same second. Offsets are subtracted: 19:05 at +01:00 and 17:35
    // at -00:30 are both 18:05 UTC. A fraction is accepted, which is why the result is floored
    // before comparing.
    const Timestamp expected = sys_days(year(2026) / 1 / 31) + hours(18) + minutes(5);
    for (const char* text : {"2026-01-31T18:05:00Z", "2026-01-31T18:05:00.250Z", "2026-01-31T19:05:00+01:00",
                             "2026-01-31T17:35:00-00:30", "2026-01-31t18:05:00z"}) {
        const auto parsed = parseIsoDate(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(floor<seconds>(*parsed), expected) << text;
    }
    // Some of these have the right shape but an impossible value, such as 30 February or hour 25.
    // Others lack the zone, have text after it, or drop a leading zero. The years 4052 and 1600
    // are well formed but outside the accepted range, which does include 2200 as checked below.
    for (const char* text : {"", "2026-01-31", "2026-02-30T00:00:00Z", "2026-01-31T18:05:00",
                             "2026-01-31T25:00:00Z", "2026-01-31T18:05:00Zjunk", "2026-1-31T18:05:00Z",
                             "+2026-01-31T18:05:00Z", "4052-01-01T00:00:00Z", "1600-01-01T00:00:00Z"}) {
        EXPECT_FALSE(parseIsoDate(text)) << text;
    }
    EXPECT_EQ(formatIsoDate(*parseIsoDate("2200-12-31T23:59:59Z")), "2200-12-31T23:59:59Z");
}

TEST(UuidTest, ParsesStrictlyAndWritesUpperCase)
{
    const auto id = Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->toString(), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    EXPECT_EQ(Uuid::parse(id->toString()), id);
    // Several entries have the right length and fail on one character: an underscore in place of a
    // hyphen, or a G among the hex digits. Missing hyphens, braces and a trailing space are
    // refused too, so each identifier has a single layout and only letter case may vary.
    for (const char* bad :
         {"", "6BC18FE00DBA5D2861575E4122D6D938", "6BA7B810-9DAD-11D1-80B4-00C04FD430C", "../../etc/passwd",
          "6BA7B810-9DAD-11D1-80B4-00C04FD430C8 ", "6BA7B810-9DAD-11D1-80B4_00C04FD430C8",
          "6BA7B810-9DAD-11D1-80B4-00C04FD430CG", "{6BA7B810-9DAD-11D1-80B4-00C04FD430C}"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
}

TEST(UuidTest, RandomIdentifiersAreVersionFourAndDistinct)
{
    std::set<Uuid> seen;
    for (int i = 0; i < 100; ++i) {
        const Uuid id = Uuid::random();
        // Index 14 follows eight digits, a hyphen, four digits and another hyphen. It is the first
        // digit of the third group, where a UUID holds its version.
        EXPECT_EQ(id.toString()[14], '4');
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
}

} // namespace
} // namespace qv
