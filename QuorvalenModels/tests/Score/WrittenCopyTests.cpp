/*
 * Tests how a played score is turned into a written one, and how older section data turns into
 * marks on measures. The grid tests come first, since they show how onsets are matched to a
 * division of the quarter note. The copy tests then build small scores with the test helpers, call
 * writtenCopy with a fixed time, and compare onsets, durations and document fields. Both
 * writtenCopy and migratedSectionsToMarks return an optional that is empty when there is nothing
 * to produce, so tests assert on it before reading through it.
 */
#include "QuorvalenModels/Score/ExactGrid.h"
#include "QuorvalenModels/Score/Score.h"
#include "ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using D = RhythmGrid::Division;

TEST(ExactGridTest, TriesTheGridsInOrder)
{
    // One case: the onsets and the quarter length in seconds go in, and the division with its step
    // length is expected back.
    struct Row {
        std::vector<double> onsets;
        double quarter;
        D division;
        double step;
    };
    // The first and last rows hold the same onsets and differ in the quarter length. With 0.5 s
    // the 0.25 s spacing is half a quarter, an eighth; with 1.0 s it is a fourth of one, a
    // sixteenth. The first row would fit sixteenths too, so the coarser division has to be tried
    // earlier. In the triplet row the step is 0.5 / 3.
    const Row rows[] = {{{0, 0.25, 0.5, 0.75}, 0.5, D::eighth, 0.25},
                        {{0, 0.5004, 1.0}, 0.5, D::quarter, 0.5},
                        {{0, 1.0 / 6, 1.0 / 3}, 0.5, D::triplet, 1.0 / 6},
                        {{0, 0.25, 0.5, 0.75}, 1.0, D::sixteenth, 0.25}};
    for (const Row& row : rows) {
        const auto fit = exactGridFit(row.onsets, row.quarter);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->division, row.division);
        EXPECT_DOUBLE_EQ(fit->step, row.step);
        // The fit hands back the onsets as given: 0.5004 is accepted as lying on the quarter grid
        // but is not snapped to 0.5 here.
        EXPECT_EQ(fit->times, row.onsets);
    }
    // There is no fit for an empty list, for a quarter of zero length, or for a note 0.01 s away
    // from the nearest grid time.
    EXPECT_FALSE(exactGridFit({}, 0.5));
    EXPECT_FALSE(exactGridFit({0, 0.3}, 0));
    EXPECT_FALSE(exactGridFit({0, 0.01}, 0.5));
}

std::vector<double> onsetsOf(const Score& score)
{
    std::vector<double> onsets;
    for (const auto& note : score.notes) {
        onsets.push_back(note.onset());
    }
    return onsets;
}

// A fixed time in place of the clock lets the tests compare the created and modified dates
// exactly.
const Timestamp now(std::chrono::seconds(1800000000));

TEST(WrittenCopyTest, SnapsOnsetsAndSpreadsCollisions)
{
    Score played = test::scoreWithNotes({test::noteAt(0), test::noteAt(0.5004), test::noteAt(1.0)});
    played.origin = ScoreContent::Origin::played;
    const auto copy = played.writtenCopy(std::nullopt, now);
    ASSERT_TRUE(copy);
    EXPECT_EQ(onsetsOf(*copy), (std::vector<double>{0, 0.5, 1.0}));

    // The pairs 0.01 s apart would land on one grid time if they were merely snapped. The test
    // asks for strictly rising onsets and leaves the exact places to the next test.
    const auto collided = test::scoreWithNotes({test::noteAt(0), test::noteAt(0.01), test::noteAt(0.5),
                                                test::noteAt(0.51), test::noteAt(1.0)})
                              .writtenCopy(std::nullopt, now);
    ASSERT_TRUE(collided);
    const auto onsets = onsetsOf(*collided);
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        EXPECT_GT(onsets[i], onsets[i - 1]);
    }
}

// On the exact quarter grid at 120 bpm (step 0.5 s), a note snapped to the time of the note
// before it, or earlier, moves one step after that note; the moves carry on down the list.
TEST(WrittenCopyTest, CollisionsMoveOneStepAfterThePreviousNote)
{
    // In the third row all three zeros snap to 0. The second note moves to 0.5 and the third to
    // 1.0, so the last, snapped to 0.5, now lies before its neighbour and moves to 1.5. Comparing
    // with the neighbour's original time would miss this.
    const std::pair<std::vector<double>, std::vector<double>> rows[] = {
        {{0, 0, 1.5}, {0, 0.5, 1.5}},         // equal onsets
        {{0, 0, 0.5, 2}, {0, 0.5, 1.0, 2}},   // a move pushes the next note on
        {{0, 0, 0, 0.5}, {0, 0.5, 1.0, 1.5}}, // a note now earlier than the last is moved too
        {{0.5, 0.5, 0.5}, {0.5, 1.0, 1.5}},   // from a start off zero
        {{0, 1, 1, 1, 3}, {0, 1, 1.5, 2, 3}}, // the run stops at the first note with room
    };
    for (const auto& [played, written] : rows) {
        std::vector<TranscribedNote> notes;
        for (double onset : played) {
            notes.push_back(test::noteAt(onset, 0.25));
        }
        const auto copy = test::scoreWithNotes(notes).writtenCopy(std::nullopt, now);
        ASSERT_TRUE(copy);
        EXPECT_EQ(onsetsOf(*copy), written) << testing::PrintToString(played);
    }
}

TEST(WrittenCopyTest, DurationsReadAsFigures)
{
    // The first two notes both have 1 s until the next onset. The one lasting 0.25 s keeps its
    // length, while the one lasting 0.4 s is stretched over the whole gap. The last note has no
    // following onset to reach and keeps its 0.25 s.
    const auto copy = test::scoreWithNotes({test::noteAt(0, 0.25), test::noteAt(1.0, 0.4),
                                            test::noteAt(2.0, 0.25), test::noteAt(2.25, 0.25)})
                          .writtenCopy(std::nullopt, now);
    ASSERT_TRUE(copy);
    EXPECT_DOUBLE_EQ(copy->notes[0].duration(), 0.25);
    EXPECT_DOUBLE_EQ(copy->notes[1].duration(), 1.0);
    EXPECT_DOUBLE_EQ(copy->notes[3].duration(), 0.25);
}

TEST(WrittenCopyTest, KeepsRestsAndMakesANewWrittenDocument)
{
    Score played =
        test::scoreWithNotes({test::noteAt(0, 0.4), TranscribedNote::rest(0.5, 0.3), test::noteAt(1.0, 0.5)});
    played.origin = ScoreContent::Origin::played;
    played.drums = {{0.5, GroovePiece::kick, false}};
    played.formatVersion = 1;
    const auto copy = played.writtenCopy("Written", now);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->notes[1].isRest());
    // The rest lasts 0.3 s as played and is widened to 0.5 s, up to the note at 1.0.
    EXPECT_DOUBLE_EQ(copy->notes[1].duration(), 0.5);
    EXPECT_NE(copy->id(), played.id());
    EXPECT_EQ(copy->origin, ScoreContent::Origin::written);
    EXPECT_EQ(copy->title, "Written");
    EXPECT_TRUE(copy->drums.empty());
    EXPECT_EQ(copy->created, now);
    EXPECT_EQ(copy->modified, now);
    // The drums vanish from the copy alone; the played score still has its hit. The document gets
    // a new id, but its notes keep theirs, so a written note can be traced to the played one.
    EXPECT_EQ(played.drums.size(), 1u);
    EXPECT_EQ(copy->notes[0].id(), played.notes[0].id());
}

TEST(WrittenCopyTest, NoCopyWithoutAGrid)
{
    // A single note gives no spacing to find a grid from, and the three uneven onsets below fit
    // none.
    EXPECT_FALSE(test::scoreWithNotes({test::noteAt(0)}).writtenCopy(std::nullopt, now));
    EXPECT_FALSE(test::scoreWithNotes({test::noteAt(0.013), test::noteAt(0.411), test::noteAt(0.77)})
                     .writtenCopy(std::nullopt, now));
}

TEST(MigrationTest, SectionsBecomeMarks)
{
    // Section A starts at measure 1 and is played twice. It lasts until B begins at 5, so its
    // closing repeat falls on measure 4. B is played once and gets its letter without repeat
    // signs.
    Score score = test::scoreOfMeasures(8);
    score.sections =
        ScoreSections({{"A", 1, 2, std::nullopt, std::nullopt}, {"B", 5, 1, std::nullopt, std::nullopt}});
    const auto migrated = score.migratedSectionsToMarks();
    ASSERT_TRUE(migrated);
    EXPECT_TRUE(migrated->sections.isEmpty());
    EXPECT_EQ(migrated->marks.mark(1), (ScoreMarks::Mark{.rehearsal = "A", .repeatStart = true}));
    EXPECT_EQ(migrated->marks.mark(4), (ScoreMarks::Mark{.repeatEnd = 2}));
    EXPECT_EQ(migrated->marks.mark(5), (ScoreMarks::Mark{.rehearsal = "B"}));
    // Migration leaves the modified date alone. Running it again yields nothing, since the
    // sections are gone by then, just as for a score that never had any.
    EXPECT_EQ(migrated->modified, score.modified);
    EXPECT_FALSE(migrated->migratedSectionsToMarks());
    EXPECT_FALSE(test::scoreOfMeasures(4).migratedSectionsToMarks());
}

TEST(MigrationTest, EndingsBecomeVoltas)
{
    using Ending = ScoreSections::Ending;
    // The section is played three times, with measures 3 to 4 for passes 1 and 2 and measure 5 for
    // pass 3. Both measures of the first ending carry its pass numbers, while the repeat sign
    // stands on its last measure, 4. The final ending has no repeat sign, because the music goes
    // on from there.
    const ScoreMarks marks = Score::marksFromSections(
        5, {{"V", 1, 3, std::nullopt, std::vector<Ending>{{3, 4, {1, 2}}, {5, 5, {3}}}}});
    EXPECT_EQ(marks.mark(1), (ScoreMarks::Mark{.rehearsal = "V", .repeatStart = true}));
    EXPECT_EQ(marks.mark(3), (ScoreMarks::Mark{.ending = std::vector<std::int64_t>{1, 2}}));
    EXPECT_EQ(marks.mark(4), (ScoreMarks::Mark{.repeatEnd = 3, .ending = std::vector<std::int64_t>{1, 2}}));
    EXPECT_EQ(marks.mark(5), (ScoreMarks::Mark{.ending = std::vector<std::int64_t>{3}}));
}

} // namespace
} // namespace qv
