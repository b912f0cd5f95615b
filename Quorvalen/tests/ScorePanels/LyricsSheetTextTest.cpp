/*
 * Checks the editing model behind a lyrics sheet, which pairs a block of text with one optional
 * measure, the anchor, per line. setText() replaces the text and keeps anchors by line position,
 * while setAnchor() and toggleAnchor() change one anchor and then reorder lines and anchors
 * together. builtLyrics() finally turns the current text and anchors into lyrics without sorting
 * them again. The order of calls therefore matters: the same text can end up in a different order
 * depending on whether an anchor was changed after it was typed.
 */
#include "ScorePanels/LyricsSheetText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Anchors = std::vector<std::optional<std::int64_t>>;

Lyrics threeLines()
{
    return Lyrics({LyricLine(Uuid::random(), "one", 1), LyricLine(Uuid::random(), "two"),
                   LyricLine(Uuid::random(), "three", 9)});
}

TEST(LyricsSheetTextTest, OpensOnTheLinesAndTheirAnchors)
{
    // The second argument is the highest measure a line can be tied to.
    const LyricsSheetText sheet(threeLines(), 12);
    EXPECT_EQ(sheet.text(), "one\ntwo\nthree");
    EXPECT_EQ(sheet.anchors(), (Anchors{1, std::nullopt, 9}));
}

TEST(LyricsSheetTextTest, AnchorsFollowPositionsNotTexts)
{
    LyricsSheetText sheet(threeLines(), 12);
    sheet.setText("one\ntwo\nthree\nfour");
    EXPECT_EQ(sheet.anchors(), (Anchors{1, std::nullopt, 9, std::nullopt}));
    // Removing a line in the middle moves the later texts up but not the anchors: "three" now has
    // the empty second anchor and "four" has the 9.
    sheet.setText("one\nthree\nfour");
    EXPECT_EQ(sheet.anchors(), (Anchors{1, std::nullopt, 9}));
    // Blank lines, and lines of spaces only, do not count as lines and use up no anchor, so
    // "three" is the second line here.
    sheet.setText("one\n\n   \nthree");
    EXPECT_EQ(sheet.lines(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(sheet.anchors(), (Anchors{1, std::nullopt}));
}

TEST(LyricsSheetTextTest, TyingSortsTiedLinesFirst)
{
    struct Case {
        const char* text;
        Anchors anchors;
        std::size_t line;
        std::optional<std::int64_t> measure; // none frees the line
        const char* sortedText;
        Anchors sorted;
    };
    // Tied lines are sorted by measure and free lines go last. Equal measures keep their order, as
    // a and c at 5 do. Measures are held within 1 to 12, so 40 becomes 12 and −3 becomes 1. Spaces
    // around a text survive.
    const Case cases[] = {
        {"a\nb\nc", {5, std::nullopt, 5}, 1, 1, "b\na\nc", {1, 5, 5}},
        {"a\nb\nc", {5, 3, 5}, 1, std::nullopt, "a\nc\nb", {5, 5, std::nullopt}},
        {"a\nb", {2, std::nullopt}, 1, 40, "a\nb", {2, 12}},
        {"a\nb", {2, std::nullopt}, 0, -3, "a\nb", {1, std::nullopt}},
        {"  solo  ", {std::nullopt}, 0, 4, "  solo  ", {4}},
    };
    for (const Case& c : cases) {
        // The case's anchors, set without sorting, then the typed text as it stands.
        const auto lines = Lyrics::withText(c.text).lines();
        Lyrics seeded;
        for (std::size_t i = 0; i < lines.size(); ++i)
            seeded.appendLine(lines[i].text, c.anchors[i]);
        LyricsSheetText sheet(seeded, 12);
        sheet.setText(c.text);
        // To free a line the flag is set and the measure passed is just a filler 1, which must not
        // show up as an anchor.
        sheet.setAnchor(c.measure.value_or(1), !c.measure, c.line);
        EXPECT_EQ(sheet.text(), c.sortedText) << c.text;
        EXPECT_EQ(sheet.anchors(), c.sorted) << c.text;
    }
}

TEST(LyricsSheetTextTest, ToggleTiesToMeasureOneOrFrees)
{
    LyricsSheetText sheet(threeLines(), 12);
    sheet.toggleAnchor(1);
    EXPECT_EQ(sheet.text(), "one\ntwo\nthree");
    EXPECT_EQ(sheet.anchors(), (Anchors{1, 1, 9}));
    sheet.toggleAnchor(0);
    EXPECT_EQ(sheet.text(), "two\nthree\none");
    EXPECT_EQ(sheet.anchors(), (Anchors{1, 9, std::nullopt}));
    sheet.toggleAnchor(7); // no such line
    EXPECT_EQ(sheet.anchors(), (Anchors{1, 9, std::nullopt}));
}

TEST(LyricsSheetTextTest, SaveKeepsTheOrderOfTheText)
{
    LyricsSheetText sheet(threeLines(), 12);
    // The anchors 1, none and 9 stay with their positions, so "three" is saved at measure 1 and
    // "two" at 9, with the free "one" left between them.
    sheet.setText("three\none\ntwo");
    const Lyrics built = sheet.builtLyrics();
    ASSERT_EQ(built.lines().size(), 3u);
    EXPECT_EQ(built.lines()[0].text, "three");
    EXPECT_EQ(built.lines()[0].measure, std::optional<std::int64_t>(1));
    EXPECT_EQ(built.lines()[2].measure, std::optional<std::int64_t>(9));
    LyricsSheetText empty(threeLines(), 1);
    empty.setText("  \n");
    EXPECT_TRUE(empty.builtLyrics().lines().empty());
}

} // namespace
} // namespace qv
