/*
 * Checks an ordered list of lyric lines, each with an id and possibly a measure it is anchored to.
 * Texts are cleaned to a single trimmed line and measures raised to at least 1. Edits report
 * whether anything changed, so repeating a value returns false. The plain text form carries no
 * measures, which is why replacing the text hands the old anchors on by position.
 */
#include "QuorvalenModels/Score/Lyrics.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;
using Measures = std::vector<std::optional<std::int64_t>>;

std::vector<std::string> texts(const Lyrics& lyrics)
{
    std::vector<std::string> result;
    for (const auto& line : lyrics.lines()) {
        result.push_back(line.text);
    }
    return result;
}

// An empty element stands for a line without an anchor.
Measures measures(const Lyrics& lyrics)
{
    Measures result;
    for (const auto& line : lyrics.lines()) {
        result.push_back(line.measure);
    }
    return result;
}

// The unanchored B sits between measures 2 and 5, which lets the insertion test show where a new
// line goes around it. Each call makes new ids.
Lyrics abc()
{
    return Lyrics({LyricLine(Uuid::random(), "A", 2), LyricLine(Uuid::random(), "B"),
                   LyricLine(Uuid::random(), "C", 5)});
}

TEST(LyricLineTest, Cleaning)
{
    EXPECT_EQ(LyricLine(Uuid(), "  Hello\nworld  ").text, "Hello world");
    EXPECT_EQ(LyricLine(Uuid(), "\tHi\t").text, "Hi");
    // Carriage return and line feed each become a space, and inner spaces are not merged.
    EXPECT_EQ(LyricLine(Uuid(), "a\r\nb").text, "a  b");
    // Zero is raised to 1, but an absent measure stays absent and does not become 1.
    EXPECT_EQ(LyricLine(Uuid(), "x", 0).measure, 1);
    EXPECT_EQ(LyricLine(Uuid(), "x", -3).measure, 1);
    EXPECT_EQ(LyricLine(Uuid(), "x").measure, std::nullopt);
}

TEST(LyricsTest, TextForms)
{
    EXPECT_EQ(texts(Lyrics::withText("one\n   \nthree")), (std::vector<std::string>{"one", "three"}));
    EXPECT_TRUE(Lyrics::withText("").lines().empty());
    // A CR LF pair counts as one break here, and U+2028 and U+0085 break lines too. The literal is
    // cut in two because "d" is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(texts(Lyrics::withText("a\r\nb\u2028c\xC2\x85"
                                     "d")),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    const Lyrics lyrics = abc();
    EXPECT_EQ(lyrics.text(), "A\nB\nC");
    EXPECT_EQ(texts(Lyrics::withText(lyrics.text())), texts(lyrics));
}

TEST(LyricsTest, Queries)
{
    Lyrics lyrics({LyricLine(Uuid::random(), "a", 4), LyricLine(Uuid::random(), "b"),
                   LyricLine(Uuid::random(), "c", 2), LyricLine(Uuid::random(), "d", 4)});
    // Measures come back sorted and without repeats, though the list holds 4, 2, 4.
    EXPECT_EQ(lyrics.anchoredMeasures(), (std::vector<std::int64_t>{2, 4}));
    EXPECT_EQ(lyrics.linesInMeasure(4).size(), 2u);
    EXPECT_EQ(lyrics.unanchoredLines().size(), 1u);
    EXPECT_TRUE(lyrics.hasAnchoredLines());
    EXPECT_FALSE(Lyrics::withText("x").hasAnchoredLines());
}

TEST(LyricsTest, SetLineInsertsWhereTheMeasureBelongs)
{
    struct Row {
        std::int64_t measure;
        std::int64_t row;
        std::vector<std::string> expected;
    };
    // A new line goes before the first one anchored to a later measure: for 3 that is C, so D
    // lands after the unanchored B. Row 4 is past the only line of measure 2, so D follows A
    // directly. With no later anchor it goes to the end.
    const Row rows[] = {
        {3, 0, {"A", "B", "D", "C"}}, {2, 4, {"A", "D", "B", "C"}}, {9, 0, {"A", "B", "C", "D"}}};
    for (const Row& row : rows) {
        Lyrics lyrics = abc();
        EXPECT_TRUE(lyrics.setLine("D", row.measure, row.row));
        EXPECT_EQ(texts(lyrics), row.expected) << row.measure;
    }
    Lyrics lyrics = abc();
    // Blank text where the measure has no line changes nothing; on an existing line, as in the
    // next call, it removes it.
    EXPECT_FALSE(lyrics.setLine("", 3, 0));
    EXPECT_TRUE(lyrics.setLine("  ", 2, 0));
    EXPECT_EQ(texts(lyrics), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(lyrics.setLine("C", 5, 0));
    EXPECT_TRUE(lyrics.setLine("C!", 5, 0));
}

TEST(LyricsTest, LineEdits)
{
    Lyrics lyrics = abc();
    const Uuid first = lyrics.lines()[0].id;
    const Uuid last = lyrics.lines()[2].id;
    EXPECT_FALSE(lyrics.setText("A", first));
    // Unlike setLine, setText refuses blank text and leaves the line in place.
    EXPECT_FALSE(lyrics.setText("", first));
    // The text is cleaned first, so the trailing line break is lost.
    EXPECT_TRUE(lyrics.setText("A2\n", first));
    EXPECT_EQ(lyrics.lines()[0].text, "A2");
    // A move past either end is refused, not shortened, and a move by 0 counts as no change.
    EXPECT_FALSE(lyrics.moveLine(first, -1));
    EXPECT_FALSE(lyrics.moveLine(last, 1));
    EXPECT_FALSE(lyrics.moveLine(first, 0));
    // The offset counts places: A2 goes from index 0 to 2 and the others shift up.
    EXPECT_TRUE(lyrics.moveLine(first, 2));
    EXPECT_EQ(texts(lyrics), (std::vector<std::string>{"B", "C", "A2"}));
    // Moving the line left its anchor at 2, so setting 2 again changes nothing.
    EXPECT_FALSE(lyrics.setMeasure(2, first));
    EXPECT_TRUE(lyrics.setMeasure(-4, first));
    EXPECT_EQ(lyrics.lines()[2].measure, 1);
    EXPECT_TRUE(lyrics.removeLine(first));
    // The id is gone after the first removal, so a second one reports false.
    EXPECT_FALSE(lyrics.removeLine(first));
    EXPECT_FALSE(lyrics.appendLine(" \t"));
    EXPECT_TRUE(lyrics.appendLine("end", 0));
    EXPECT_EQ(lyrics.lines().back().measure, 1);
}

TEST(LyricsTest, ReplaceTextKeepsAnchorsByPosition)
{
    Lyrics lyrics({LyricLine(Uuid::random(), "x", 1), LyricLine(Uuid::random(), "y", 3)});
    lyrics.replaceText("a\nb\nc\nd");
    // Old anchors are given to the new lines by index; lines beyond the old count get none.
    EXPECT_EQ(measures(lyrics), (Measures{1, 3, std::nullopt, std::nullopt}));
}

TEST(LyricsTest, Json)
{
    // Empty lyrics still write their "lines" key, but reading also accepts an object without it.
    EXPECT_EQ(toJson(Lyrics()), (json{{"lines", json::array()}}));
    EXPECT_TRUE(lyricsFromJson(json::object()).lines().empty());
    const json lines{{"lines",
                      {{{"id", Uuid::random().toString()}, {"text", "   "}},
                       {{"id", Uuid::random().toString()}, {"text", "kept"}},
                       {{"id", Uuid::random().toString()}, {"text", "low"}, {"measure", -2}}}}};
    // Reading applies the cleaning rules: the blank line is dropped and measure -2 becomes 1.
    const Lyrics read = lyricsFromJson(lines);
    EXPECT_EQ(texts(read), (std::vector<std::string>{"kept", "low"}));
    EXPECT_EQ(measures(read), (Measures{std::nullopt, 1}));
    EXPECT_EQ(lyricsFromJson(toJson(read)), read);
    // A line without an id is an error and is not given a new one.
    EXPECT_THROW(lyricsFromJson(json{{"lines", {{{"text", "x"}}}}}), JsonReadError);
    EXPECT_THROW(
        lyricsFromJson(json{{"lines", {{{"id", Uuid().toString()}, {"text", "x"}, {"measure", 1e12}}}}}),
        JsonReadError);
}

} // namespace
} // namespace qv
