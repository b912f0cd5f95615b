/*
 * Covers the marks attached to measures: rehearsal letters, repeats, endings and the signs and
 * jumps of navigation. A mark is normalized by itself, and the collection then stores it under its
 * measure number, keeping only marks that still say something and measures from 1 on. The JSON
 * reader applies the same rules, but throws JsonReadError on malformed entries.
 */
#include "QuorvalenModels/Score/ScoreMarks.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;
using Mark = ScoreMarks::Mark;

TEST(ScoreMarksTest, NormalisesMarks)
{
    // A repeat has to be played at least twice to mean anything, so lower counts are removed;
    // counts above 8 are lowered to 8.
    for (std::int64_t dropped : {1, 0, -3}) {
        EXPECT_EQ((Mark{.repeatEnd = dropped}).normalized().repeatEnd, std::nullopt);
    }
    EXPECT_EQ((Mark{.repeatEnd = 9}).normalized().repeatEnd, 8);
    EXPECT_EQ((Mark{.repeatEnd = 100}).normalized().repeatEnd, 8);
    EXPECT_EQ((Mark{.repeatEnd = 2}).normalized().repeatEnd, 2);
    // Ending numbers are sorted and freed of duplicates. Those out of range, here 0 and 9, are
    // dropped and not clamped as a repeat count is, and a list left empty becomes nullopt.
    EXPECT_EQ((Mark{.ending = std::vector<std::int64_t>{3, 1, 3, 0, 9}}).normalized().ending,
              (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ((Mark{.ending = std::vector<std::int64_t>{0, 9}}).normalized().ending, std::nullopt);
    EXPECT_EQ((Mark{.ending = std::vector<std::int64_t>{}}).normalized().ending, std::nullopt);
    EXPECT_EQ((Mark{.rehearsal = "  A \n"}).normalized().rehearsal, "A");
    EXPECT_EQ((Mark{.rehearsal = " \n "}).normalized().rehearsal, std::nullopt);
    EXPECT_EQ((Mark{.ending = std::vector<std::int64_t>{1, 2}}).endingLabel(), "1.2.");
    EXPECT_EQ(Mark{}.endingLabel(), std::nullopt);
}

TEST(ScoreMarksTest, SetMarkAndQueries)
{
    ScoreMarks marks;
    // A repeat count of 1 normalizes away, which leaves an empty mark, so nothing is stored.
    marks.setMark({.repeatEnd = 1}, 4);
    EXPECT_TRUE(marks.isEmpty());
    marks.setMark({.segno = true}, 0);
    marks.setMark({.segno = true}, -2);
    EXPECT_TRUE(marks.isEmpty());
    // Asking for a measure without a mark, even an invalid one, gives an empty mark.
    EXPECT_TRUE(marks.mark(-1).isEmpty());
    marks.setMark({.rehearsal = "A"}, 1);
    marks.setMark(
        {.rehearsal = "B", .repeatStart = true, .segno = true, .coda = true, .toCoda = true, .fine = true},
        9);
    // Signs alone are only targets; it takes a jump to make the score navigate.
    EXPECT_FALSE(marks.hasNavigation());
    // The rehearsal mark in force is the latest one at or before the measure, so A from measure 1
    // lasts until B at 9.
    EXPECT_EQ(marks.rehearsalInForce(5), "A");
    EXPECT_EQ(marks.rehearsalInForce(9), "B");
    EXPECT_EQ(marks.rehearsalInForce(12), "B");
    EXPECT_EQ(ScoreMarks().rehearsalInForce(3), std::nullopt);
    marks.setMark({.jump = ScoreMarks::Jump::daCapo}, 12);
    EXPECT_TRUE(marks.hasNavigation());
    // Setting an empty mark clears the measure, and the jump goes with it.
    marks.setMark({}, 12);
    EXPECT_FALSE(marks.hasNavigation());
}

TEST(ScoreMarksTest, Json)
{
    ScoreMarks marks({{12, {.fine = true}}, {3, {.segno = true}}});
    const json written = toJson(marks);
    // Entries are written in measure order, whatever the order they were given in.
    EXPECT_EQ(written[0]["measure"], 3);
    EXPECT_EQ(written[0]["mark"], (json{{"segno", true}}));
    EXPECT_EQ(scoreMarksFromJson(written), marks);
    // Only measure 5 survives, with its first entry, so segno is kept and coda ignored. At measure
    // 6 the first entry also counts, even though it normalizes to nothing; the coda after it does
    // not take its place.
    const json entries{
        {{"measure", 0}, {"mark", {{"segno", true}}}}, {{"measure", -2}, {"mark", {{"segno", true}}}},
        {{"measure", 4}, {"mark", json::object()}},    {{"measure", 5}, {"mark", {{"segno", true}}}},
        {{"measure", 5}, {"mark", {{"coda", true}}}},  {{"measure", 6}, {"mark", {{"repeatEnd", 1}}}},
        {{"measure", 6}, {"mark", {{"coda", true}}}}};
    const ScoreMarks read = scoreMarksFromJson(entries);
    EXPECT_EQ(read.byMeasure().size(), 1u);
    EXPECT_TRUE(read.mark(5).segno);
    EXPECT_FALSE(read.mark(5).coda);
    // Members are filled by position, so reordering the fields of Mark changes what this value
    // means.
    const Mark full{"Intro", true, 3,    std::vector<std::int64_t>{1, 2}, true,
                    true,    true, true, ScoreMarks::Jump::dalSegnoAlFine};
    EXPECT_EQ(markFromJson(toJson(full)), full);
    EXPECT_THROW(scoreMarksFromJson(json::object()), JsonReadError);
    EXPECT_THROW(scoreMarksFromJson(json{{{"mark", json::object()}}}), JsonReadError);
    EXPECT_THROW(scoreMarksFromJson(json{{{"measure", 1}}}), JsonReadError);
    EXPECT_THROW(scoreMarksFromJson(json{{{"measure", 1}, {"mark", {{"jump", "toTheMoon"}}}}}),
                 JsonReadError);
    // A flag must be a real boolean; the number 1 is not accepted as true.
    EXPECT_THROW(scoreMarksFromJson(json{{{"measure", 1}, {"mark", {{"segno", 1}}}}}), JsonReadError);
    // A measure number far too large throws, whereas 0 and negative ones are skipped quietly.
    EXPECT_THROW(scoreMarksFromJson(json{{{"measure", 1e13}, {"mark", {{"segno", true}}}}}), JsonReadError);
    EXPECT_EQ(jumpFromRaw("daCapoAlFine"), ScoreMarks::Jump::daCapoAlFine);
}

} // namespace
} // namespace qv
