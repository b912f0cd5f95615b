/*
 * Checks the two lyric rows under each measure and the editing state of a single field. A slot is
 * a measure and a row, and its text is the line at that position among the measure's lines. A
 * field only proposes a write: commit returns the text or nothing, the caller stores it in the
 * lyrics and then passes the slot's current text back through setStored.
 */
#include "ScoreEditor/LyricSlots.h"

#include "Scores/ScoreFixtures.h"

#include "QuorvalenModels/Score/Score.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

Lyrics lyricsOf(std::initializer_list<std::pair<const char*, std::int64_t>> lines)
{
    std::vector<LyricLine> built;
    for (const auto& [text, measure] : lines)
        built.emplace_back(Uuid::random(), text, measure);
    return Lyrics(std::move(built));
}

TEST(LyricSlotsTest, FocusWalksRowsThenMeasures)
{
    struct Case {
        LyricSlot from;
        std::optional<LyricSlot> to;
    };
    // Row 1 is the last of a measure, so focus moves on to row 0 of the next; after row 1 of
    // measure 8, the last one, there is no next slot.
    const Case cases[] = {{{7, 0}, LyricSlot{7, 1}},
                          {{7, 1}, LyricSlot{8, 0}},
                          {{8, 1}, std::nullopt},
                          {{8, 0}, LyricSlot{8, 1}},
                          {{1, 1}, LyricSlot{2, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(LyricSlots::next(c.from, 8), c.to) << c.from.measure << "/" << c.from.row;
}

TEST(LyricSlotsTest, StoredTextsAndOverflow)
{
    Score score = test::makeScore("Lyrics", 0);
    score.lyrics = lyricsOf({{"one", 2}, {"two", 2}, {"three", 2}, {"four", 2}, {"other", 3}, {"far", 9}});
    EXPECT_EQ(LyricSlots::stored(score.lyrics, {2, 0}), "one");
    EXPECT_EQ(LyricSlots::stored(score.lyrics, {2, 1}), "two");
    // A slot without a line reads as empty text, whether its measure has one line or none.
    EXPECT_EQ(LyricSlots::stored(score.lyrics, {3, 1}), "");
    EXPECT_EQ(LyricSlots::stored(score.lyrics, {4, 0}), "");
    ScoreSystem system;
    const double measure = score.tempo.secondsPerMeasure();
    system.duration = 4 * measure; // measures 1…4
    std::vector<std::string> overflow;
    for (const auto& line : LyricSlots::overflowLines(system, score, measure))
        overflow.push_back(line.text);
    // Measure 2 has four lines for two rows, so the third and fourth overflow; the single line of
    // measure 3 fits.
    EXPECT_EQ(overflow, (std::vector<std::string>{"three", "four"}));
}

// Return in an emptied field: one write of "", then the line that moved up shows in the
// field and the focus leaving it writes nothing more.
TEST(LyricFieldStateTest, ReturnRemovesExactlyOneLine)
{
    Lyrics lyrics = lyricsOf({{"first", 4}, {"second", 4}, {"third", 4}});
    LyricFieldState field({4, 0}, LyricSlots::stored(lyrics, {4, 0}));
    field.setFocused(true);
    field.edit("");
    const auto written = field.commit();
    // An empty string is a real write that removes the line, unlike nullopt, which means there is
    // nothing to write.
    ASSERT_EQ(written, std::optional<std::string>(""));
    lyrics.setLine(*written, 4, 0);
    // The field is still focused, yet it takes the new text because its edit has been committed.
    // Had it stayed empty, the next commit could remove "second" too.
    field.setStored(LyricSlots::stored(lyrics, {4, 0}));
    EXPECT_EQ(field.text(), "second");
    field.setFocused(false);
    EXPECT_EQ(field.commit(), std::nullopt);
    EXPECT_EQ(lyrics.linesInMeasure(4).size(), 2u);
}

TEST(LyricFieldStateTest, CommitsWriteOnlyRealChanges)
{
    struct Case {
        const char* stored;
        const char* typed;
        std::optional<std::string> written;
    };
    // Blanks at the ends are ignored when comparing with the stored text, but a changed text is
    // written as typed, with its blanks and line breaks.
    const Case cases[] = {{"la la", "  la la \t", std::nullopt},
                          {"la la", "la la la", "la la la"},
                          {"", "", std::nullopt},
                          {"", " new ", " new "},
                          {"old", "", ""},
                          {"old", "two\nlines", "two\nlines"}};
    for (const Case& c : cases) {
        LyricFieldState field({1, 0}, c.stored);
        field.setFocused(true);
        field.edit(c.typed);
        EXPECT_EQ(field.commit(), c.written) << c.stored << " / " << c.typed;
    }
}

TEST(LyricFieldStateTest, TypingSurvivesAChangeUnderTheField)
{
    LyricFieldState field({1, 0}, "old");
    field.setFocused(true);
    field.edit("typed");
    // An uncommitted edit wins over a new stored text; the idle field below, with no edit, follows
    // it.
    field.setStored("undone");
    EXPECT_EQ(field.text(), "typed");
    field.setFocused(false);
    EXPECT_EQ(field.commit(), std::optional<std::string>("typed"));
    LyricFieldState idle({1, 0}, "old");
    idle.setStored("new");
    EXPECT_EQ(idle.text(), "new");
}

} // namespace
} // namespace qv
