/*
 * Checks how a score's marks, or its sections when it has no marks, unfold into the measures as
 * played, and how written time maps to played time. A table of cases sets marks on a score with
 * one two-second note per measure and compares the unfolded measure list and, where given, the
 * segments. The tests after it build a ScorePlayedOrder directly and look at time lookups, copied
 * notes and drums, edge tolerance, passages and signature changes. In a plain 4/4 score here,
 * measure m starts at 2(m - 1) seconds, which is how the expected segment times are worked out.
 */
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mark = ScoreMarks::Mark;
using Jump = ScoreMarks::Jump;
using PlayedMeasures = std::vector<std::int64_t>;
using Endings = std::vector<std::int64_t>;

// Both ends are included and measures count from 1, so range(3, 5) is {3, 4, 5}. A first above
// last gives an empty list.
PlayedMeasures range(std::int64_t first, std::int64_t last)
{
    PlayedMeasures measures;
    for (std::int64_t m = first; m <= last; ++m) {
        measures.push_back(m);
    }
    return measures;
}

// Keeps repeated measures, which is the point: concat({range(1, 2), range(1, 3)}) is {1, 2, 1, 2,
// 3}, the list for a repeat at measure 2 of 3.
PlayedMeasures concat(std::initializer_list<PlayedMeasures> parts)
{
    PlayedMeasures all;
    for (const PlayedMeasures& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One table row. Each entry in marks carries everything that sits on its measure, so a repeat end
// and an ending on the same measure go into one Mark.
struct UnfoldingCase {
    const char* name;
    std::int64_t measures;
    std::vector<std::pair<std::int64_t, Mark>> marks;
    PlayedMeasures played;
    // Since an empty list means "skip", a score that plays nothing cannot be expressed in this
    // table; NothingPlayed covers that.
    std::vector<PlayedSegment> segments; // checked when not empty
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnfoldingCase. Without it a failure would dump the bytes of the struct.
void PrintTo(const UnfoldingCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayedMeasuresTest : public testing::TestWithParam<UnfoldingCase> {};

TEST_P(PlayedMeasuresTest, UnfoldsMarks)
{
    const UnfoldingCase& c = GetParam();
    Score score = test::scoreOfMeasures(c.measures);
    for (const auto& [measure, mark] : c.marks) {
        score.marks.setMark(mark, measure);
    }
    // The measure list comes straight from the marks, with the score's own measure count, so a
    // wrong unfolding shows here before the times built on it are compared.
    EXPECT_EQ(score.marks.playedMeasures(score.measureCount(), ScorePlayedOrder::measureLimit), c.played);
    if (!c.segments.empty()) {
        // A segment is a run of consecutive written measures, also cut at rehearsal texts. Its
        // expected pass is that of its first measure: in "repeat without start" the second run
        // covers measures 1 to 8 and has pass 2, although 5 to 8 are heard for the first time.
        EXPECT_EQ(ScorePlayedOrder(score).segments(), c.segments);
    }
}

// Puts the label last so that unlabelled rows can leave it out; in PlayedSegment itself the label
// comes before the pass.
const PlayedSegment seg(double written, double played, double duration, std::int64_t pass,
                        std::optional<std::string> label = std::nullopt)
{
    return {written, played, duration, std::move(label), pass};
}

// Times follow from two seconds a measure. In "first and second endings", measures 1-4 fill 0 to 8
// s, measures 1-3 return for 6 s, then measure 5, written at 8 s, is played at 8 + 6 = 14 s. Some
// rows pin down lenient handling: a lone first ending changes nothing, a dal segno without a segno
// returns to the start, and a jump on measure 9 of 8 is not taken.
INSTANTIATE_TEST_SUITE_P(
    Marks, PlayedMeasuresTest,
    testing::Values(
        UnfoldingCase{"lone first ending", 8, {{3, {.ending = Endings{1}}}}, range(1, 8), {seg(0, 0, 16, 1)}},
        UnfoldingCase{"repeat without start",
                      8,
                      {{4, {.repeatEnd = 2}}},
                      concat({range(1, 4), range(1, 8)}),
                      {seg(0, 0, 8, 1), seg(0, 8, 16, 2)}},
        UnfoldingCase{"three times from a start",
                      6,
                      {{3, {.repeatStart = true}}, {4, {.repeatEnd = 3}}},
                      concat({range(1, 4), range(3, 4), range(3, 6)}),
                      {seg(0, 0, 8, 1), seg(4, 8, 4, 2), seg(4, 12, 8, 3)}},
        UnfoldingCase{"first and second endings",
                      8,
                      {{1, {.repeatStart = true}},
                       {4, {.repeatEnd = 2, .ending = Endings{1}}},
                       {5, {.ending = Endings{2}}}},
                      concat({range(1, 4), range(1, 3), range(5, 8)}),
                      {seg(0, 0, 8, 1), seg(0, 8, 6, 2), seg(8, 14, 8, 1)}},
        UnfoldingCase{"two-measure endings",
                      10,
                      {{3, {.repeatStart = true}},
                       {5, {.ending = Endings{1}}},
                       {6, {.repeatEnd = 2, .ending = Endings{1}}},
                       {7, {.ending = Endings{2}}},
                       {8, {.ending = Endings{2}}}},
                      concat({range(1, 6), range(3, 4), range(7, 10)}),
                      {}},
        UnfoldingCase{"da capo al fine",
                      8,
                      {{4, {.fine = true}}, {8, {.jump = Jump::daCapoAlFine}}},
                      concat({range(1, 8), range(1, 4)}),
                      {seg(0, 0, 16, 1), seg(0, 16, 8, 2)}},
        UnfoldingCase{"dal segno al coda",
                      10,
                      {{3, {.segno = true}},
                       {5, {.toCoda = true}},
                       {8, {.jump = Jump::dalSegnoAlCoda}},
                       {9, {.coda = true}}},
                      concat({range(1, 8), range(3, 5), range(9, 10)}),
                      {seg(0, 0, 16, 1), seg(4, 16, 6, 2), seg(16, 22, 4, 1)}},
        UnfoldingCase{"jump beyond the last note", 8, {{9, {.jump = Jump::daCapo}}}, range(1, 8), {}},
        UnfoldingCase{"dal segno without segno",
                      4,
                      {{4, {.jump = Jump::dalSegno}}},
                      concat({range(1, 4), range(1, 4)}),
                      {}},
        UnfoldingCase{"fine and to-coda without their jumps",
                      4,
                      {{2, {.toCoda = true, .fine = true}}, {3, {.repeatEnd = 2}}},
                      concat({range(1, 3), range(1, 4)}),
                      {}},
        UnfoldingCase{
            "dal segno after a repeat",
            10,
            {{2, {.repeatStart = true, .segno = true}},
             {4, {.repeatEnd = 2, .ending = Endings{1}}},
             {5, {.ending = Endings{2}}},
             {7, {.jump = Jump::dalSegno}}},
            concat({range(1, 4), range(2, 3), range(5, 7), range(2, 3), range(5, 10)}),
            {seg(0, 0, 8, 1), seg(2, 8, 4, 2), seg(8, 12, 6, 1), seg(2, 18, 4, 3), seg(8, 22, 12, 2)}},
        UnfoldingCase{"repeat before the jump",
                      4,
                      {{2, {.repeatEnd = 2, .jump = Jump::daCapo}}},
                      concat({range(1, 2), range(1, 2), range(1, 4)}),
                      {}},
        UnfoldingCase{"second ending without repeat",
                      4,
                      {{2, {.ending = Endings{2}}}},
                      PlayedMeasures{1, 3, 4},
                      {seg(0, 0, 2, 1), seg(4, 2, 4, 1)}},
        UnfoldingCase{
            "rehearsal texts cut runs",
            8,
            {{1, {.rehearsal = "A"}}, {5, {.rehearsal = "B"}}, {8, {.repeatEnd = 2}}},
            concat({range(1, 8), range(1, 8)}),
            {seg(0, 0, 8, 1, "A"), seg(8, 8, 8, 1, "B"), seg(0, 16, 8, 2, "A"), seg(8, 24, 8, 2, "B")}}),
    [](const testing::TestParamInfo<UnfoldingCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique
        // in the suite. Two rows that differ only in punctuation would collide once replaced.
        std::string name = info.param.name;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

// Two repeat ends share the start at measure 2, and the unfolding is expected to run into the
// limit. The list then has exactly measureLimit entries, so it is cut there and not rejected.
TEST(ScorePlayedOrderTest, CyclingMarksStopAtTheLimit)
{
    Score score = test::scoreOfMeasures(5);
    score.marks.setMark({.repeatStart = true}, 2);
    score.marks.setMark({.repeatEnd = 2}, 3);
    score.marks.setMark({.repeatEnd = 2}, 4);
    EXPECT_EQ(score.marks.playedMeasures(5, ScorePlayedOrder::measureLimit).size(),
              ScorePlayedOrder::measureLimit);
    EXPECT_FALSE(ScorePlayedOrder(score).isIdentity());
}

TEST(ScorePlayedOrderTest, IdentityCases)
{
    const Score plain = test::scoreWithNotes({test::noteAt(0, 7.5)});
    const ScorePlayedOrder order(plain);
    EXPECT_TRUE(order.isIdentity());
    // The segment ends with the last note, at 7.5 s, and is not rounded up to the 8 s at which the
    // measure ends.
    EXPECT_EQ(order.segments(), (std::vector<PlayedSegment>{{0, 0, 7.5, std::nullopt, 1}}));
    EXPECT_EQ(order.writtenTime(3.3), 3.3);
    EXPECT_EQ(order.firstPlayedTime(3.3), 3.3);

    // The section asks for two passes and there is a form, yet the order stays as written: once a
    // score has marks, even one with just a rehearsal text, its sections are not read.
    Score rehearsalOnly = test::scoreOfMeasures(4);
    rehearsalOnly.marks.setMark({.rehearsal = "A"}, 1);
    rehearsalOnly.sections =
        ScoreSections({{"A", 1, 2, std::nullopt, std::nullopt}}, std::vector<std::string>{"A"});
    EXPECT_TRUE(ScorePlayedOrder(rehearsalOnly).isIdentity());

    // A score without notes still has one segment, of length zero. An empty segment list is a
    // different result, seen in NothingPlayed.
    const ScorePlayedOrder empty(test::scoreWithNotes({}));
    EXPECT_TRUE(empty.isIdentity());
    EXPECT_EQ(empty.segments(), (std::vector<PlayedSegment>{{0, 0, 0, std::nullopt, 1}}));
}

// The single measure belongs to a second ending, so the first pass skips it and nothing remains.
// writtenTime then hands back the time it was given, while firstPlayedTime has no answer.
TEST(ScorePlayedOrderTest, NothingPlayed)
{
    Score score = test::scoreOfMeasures(1);
    score.marks.setMark({.ending = std::vector<std::int64_t>{2}}, 1);
    const ScorePlayedOrder order(score);
    EXPECT_TRUE(order.segments().empty());
    EXPECT_TRUE(order.score().notes.empty());
    EXPECT_EQ(order.writtenTime(1.5), 1.5);
    EXPECT_EQ(order.firstPlayedTime(1.5), std::nullopt);
}

// The last note ends at 16 s, so there are eight measures. The repeat at measure 4 gives written
// 0-8 played at 0-8, then written 0-16 played at 8-24.
TEST(ScorePlayedOrderTest, TimeLookupsAndMovedNotes)
{
    Score score = test::scoreWithNotes({test::noteAt(1), test::noteAt(15.5)});
    score.marks.setMark({.repeatEnd = 2}, 4);
    const ScorePlayedOrder order(score);
    // 10 s lies 2 s into the second run, which restarts at written 0. 30 s is past the played end
    // of 24 s and gives the written end, 16.
    EXPECT_EQ(order.writtenTime(10), 2);
    EXPECT_EQ(order.writtenTime(30), 16);
    EXPECT_EQ(order.firstPlayedTime(3), 3);
    // Written 9 s is first reached in the second run, hence 8 + 9 = 17.
    EXPECT_EQ(order.firstPlayedTime(9), 17);
    // A time on the boundary belongs to the run that starts there, not to the one that ends.
    EXPECT_EQ(order.segment(8)->pass, 2);
    const auto& notes = order.score().notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].onset(), 1);
    EXPECT_EQ(notes[1].onset(), 9);
    // A note played twice keeps its id in both copies, so ids are not unique in the played score.
    EXPECT_EQ(notes[1].id(), notes[0].id());
    EXPECT_EQ(notes[2].onset(), 23.5);
}

TEST(ScorePlayedOrderTest, NotesAssignedOutOfOrderAreTakenInListOrder)
{
    Score score = test::scoreWithNotes({test::noteAt(1), test::noteAt(15.5)});
    score.marks.setMark({.repeatEnd = 2}, 4);
    // An assignment keeps the order given; each stretch still takes its notes in list order.
    score.notes = {test::noteAt(9), test::noteAt(15.5), test::noteAt(1)};
    score.drums = {{9, GroovePiece::snare, false}, {1, GroovePiece::kick, false}};
    const ScorePlayedOrder order(score);
    const Score& played = order.score();
    std::vector<double> onsets;
    for (const TranscribedNote& note : played.notes) {
        onsets.push_back(note.onset());
    }
    // The first stretch, written 0-8, holds just the note at 1. The second takes 9, 15.5 and 1 in
    // list order and adds 8 to each, so the played onsets are not sorted.
    EXPECT_EQ(onsets, (std::vector<double>{1, 17, 23.5, 9}));
    ASSERT_EQ(played.drums.size(), 3u);
    EXPECT_EQ(played.drums[1].onset, 17);
    EXPECT_EQ(played.drums[2].onset, 9);
}

TEST(ScorePlayedOrderTest, ToleranceAtStretchEdges)
{
    // The first two notes lie 5e-10 s before the edges of measure 2, which spans 2 to 4 s and is
    // left out on the first pass. What follows it is played two seconds earlier.
    Score score =
        test::scoreWithNotes({test::noteAt(1.9999999995), test::noteAt(3.9999999995), test::noteAt(7.5)});
    score.marks.setMark({.ending = std::vector<std::int64_t>{2}}, 2);
    const ScorePlayedOrder order(score);
    ASSERT_EQ(order.score().notes.size(), 2u);
    // Compared with a small rounding allowance, because shifting an onset by a stretch's offset
    // need not give the exact literal.
    EXPECT_DOUBLE_EQ(order.score().notes[0].onset(), 1.9999999995);
    EXPECT_EQ(order.firstPlayedTime(3), std::nullopt);
}

TEST(ScorePlayedOrderTest, SectionPath)
{
    Score score = test::scoreOfMeasures(6);
    score.sections = ScoreSections(
        {{"L", 1, 2, std::nullopt, std::vector<ScoreSections::Ending>{{5, 5, {1}}, {6, 6, {2}}}}});
    const ScorePlayedOrder order(score);
    // The second ending, measure 6, has pass 2 here because sections give their own pass number.
    // On the marks path the same kind of measure has pass 1, as it is heard for the first time.
    EXPECT_EQ(order.segments(),
              (std::vector<PlayedSegment>{{0, 0, 10, "L", 1}, {0, 10, 8, "L", 2}, {10, 18, 2, "L", 2}}));

    // The form names a section that starts at measure 9 of a four-measure score, so nothing is
    // played. That counts as a changed order, not as the identity.
    Score beyond = test::scoreOfMeasures(4);
    beyond.sections =
        ScoreSections({{"A", 1, 1, std::nullopt, std::nullopt}, {"Z", 9, 1, std::nullopt, std::nullopt}},
                      std::vector<std::string>{"Z"});
    const ScorePlayedOrder none(beyond);
    EXPECT_TRUE(none.segments().empty());
    EXPECT_FALSE(none.isIdentity());
    EXPECT_TRUE(none.score().notes.empty());
}

TEST(ScorePlayedOrderTest, PassagesOfAnOrderTheFormLeavesAsWritten)
{
    // Sections of one pass each leave the order as written; the passages still follow them.
    Score sections = test::scoreOfMeasures(6);
    sections.sections = ScoreSections(
        {{"Verse", 2, 1, std::nullopt, std::nullopt}, {"Chorus", 4, 1, std::nullopt, std::nullopt}});
    const ScorePlayedOrder bySections(sections);
    // Asserted, because passages differ from segments only when the order is left as written.
    ASSERT_TRUE(bySections.isIdentity());
    EXPECT_EQ(bySections.passageSegments(),
              (std::vector<PlayedSegment>{
                  {0, 0, 2, std::nullopt, 1}, {2, 2, 4, "Verse", 1}, {6, 6, 6, "Chorus", 1}}));

    // With marks, their rehearsal texts cut the passages and the sections are not read.
    Score rehearsals = sections;
    // From measure 3 on a measure lasts 1.5 s, so measure 5 starts at 4 + 3 = 7 s. The notes still
    // end at 12 s, inside measure 8 (11.5 to 13 s), and the last passage runs to 13.
    rehearsals.signatureChanges = {SignatureChange(3, TimeSignature(3, RhythmicValue::quarter))};
    rehearsals.marks.setMark({.rehearsal = "Intro"}, 1);
    rehearsals.marks.setMark({.rehearsal = "Outro"}, 5);
    EXPECT_EQ(ScorePlayedOrder(rehearsals).passageSegments(),
              (std::vector<PlayedSegment>{{0, 0, 7, "Intro", 1}, {7, 7, 6, "Outro", 1}}));

    // Nothing to cut at, or an order the form changes: the segments as they are.
    const Score plain = test::scoreOfMeasures(3);
    EXPECT_EQ(ScorePlayedOrder(plain).passageSegments(), ScorePlayedOrder(plain).segments());
    Score repeated = sections;
    repeated.marks.setMark({.repeatEnd = 2}, 2);
    EXPECT_EQ(ScorePlayedOrder(repeated).passageSegments(), ScorePlayedOrder(repeated).segments());
}

// Measures 1-2 take 4 s and measures 3-4 in 3/4 take 3 s, so each pass lasts 7 s. The repeat needs
// a change back to the opening signature at played measure 5; without it the 3/4 from measure 3
// would carry on into the second pass.
TEST(ScorePlayedOrderTest, SignatureChangesOnTheMarksPath)
{
    Score score = test::scoreWithNotes({test::noteAt(0, 7)});
    score.signatureChanges = {SignatureChange(3, TimeSignature(3, RhythmicValue::quarter))};
    score.marks.setMark({.repeatEnd = 2}, 4);
    const ScorePlayedOrder order(score);
    EXPECT_EQ(order.segments(),
              (std::vector<PlayedSegment>{{0, 0, 7, std::nullopt, 1}, {0, 7, 7, std::nullopt, 2}}));
    EXPECT_EQ(order.score().tempo.signature(), TimeSignature());
    const TimeSignature threeFour(3, RhythmicValue::quarter);
    EXPECT_EQ(order.score().signatureChanges,
              (std::vector<SignatureChange>{{3, threeFour}, {5, TimeSignature()}, {7, threeFour}}));
}

} // namespace
} // namespace qv
