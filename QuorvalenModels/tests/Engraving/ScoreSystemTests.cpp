#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/Score.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::noteAt;
using test::scoreWithNotes;

Score withChanges(std::vector<TranscribedNote> notes, std::vector<SignatureChange> changes)
{
    Score score = scoreWithNotes(std::move(notes));
    score.signatureChanges = std::move(changes);
    return Score(score.id(), score);
}

Score played(Score score)
{
    score.origin = ScoreContent::Origin::played;
    return score;
}

TEST(ScoreSystemTest, CutsExplicitGroupsAtTheirBarLines)
{
    const auto first = noteAt(7.99);
    const auto boundary = noteAt(7.9999999995);
    const auto systems = ScoreSystem::makeSystems(scoreWithNotes({first, boundary}), {{1, 4}, {5, 8}});
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0].start, 0);
    EXPECT_EQ(systems[1].start, 8);
    EXPECT_EQ(systems[1].duration, 8);
    ASSERT_EQ(systems[0].notes.size(), 1u);
    EXPECT_EQ(systems[0].notes[0].id(), first.id());
    ASSERT_EQ(systems[1].notes.size(), 1u);
    EXPECT_NEAR(systems[1].notes[0].onset(), -5e-10, 1e-12);
    EXPECT_TRUE(systems[0].showsSignature);
    EXPECT_FALSE(systems[1].showsSignature);
    EXPECT_TRUE(systems[1].isFinal);
    EXPECT_TRUE(systems[0].spacing.has_value());
    EXPECT_TRUE(ScoreSystem::makeSystems(scoreWithNotes({first}), {}).empty());
}

TEST(ScoreSystemTest, SignatureChangesGiveVaryingMeasures)
{
    const Score score = withChanges({noteAt(0), noteAt(9)}, {{3, TimeSignature(3, RhythmicValue::quarter)}});
    const auto systems = ScoreSystem::makeSystems(score, {{1, 4}, {5, 6}});
    ASSERT_TRUE(systems[0].varying);
    EXPECT_EQ(systems[0].varying->line.bars, (std::vector<double>{2, 4, 5.5, 7}));
    ASSERT_EQ(systems[0].varying->line.changes.size(), 1u);
    EXPECT_EQ(systems[0].varying->line.changes[0].time, 4);
    EXPECT_EQ(systems[0].varying->line.changes[0].signature, TimeSignature(3, RhythmicValue::quarter));
    EXPECT_FALSE(systems[1].showsSignature);
    EXPECT_EQ(systems[1].varying->signature, TimeSignature(3, RhythmicValue::quarter));

    const auto atChange = ScoreSystem::makeSystems(score, {{1, 2}, {3, 4}});
    EXPECT_TRUE(atChange[1].showsSignature);
}

TEST(ScoreSystemTest, LongNotesTieAcrossSystems)
{
    const auto whole = noteAt(7, 4, 40);
    const auto nearBar = noteAt(6, 2.0000005, 43);
    const auto systems = ScoreSystem::makeFixedLines(scoreWithNotes({nearBar, whole, noteAt(11, 1)}), 2, 2);
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_EQ(systems[1].outgoing, (std::set<Uuid>{whole.id()}));
    ASSERT_EQ(systems[2].incoming.size(), 1u);
    const TranscribedNote& piece = systems[2].incoming[0];
    EXPECT_EQ(piece.id(), whole.id());
    EXPECT_EQ(piece.onset(), 0);
    EXPECT_DOUBLE_EQ(piece.duration(), 3);
    EXPECT_EQ(piece.midiNote(), 40);

    const auto asPlayed = ScoreSystem::makeFixedLines(played(scoreWithNotes({whole, noteAt(11, 1)})), 2, 2);
    for (const auto& system : asPlayed) {
        EXPECT_TRUE(system.incoming.empty());
        EXPECT_FALSE(system.isFinal);
        EXPECT_FALSE(system.writtenScore);
        EXPECT_FALSE(system.spacing);
    }
}

TEST(ScoreSystemTest, LineCountsAreCappedAndBadInputGivesNoLines)
{
    EXPECT_TRUE(ScoreSystem::makeFixedLines(scoreWithNotes({noteAt(0)}), 0, 2).empty());
    EXPECT_TRUE(ScoreSystem::makeFixedLines(scoreWithNotes({noteAt(0)}), 4, 0).empty());
    EXPECT_EQ(ScoreSystem::makeFixedLines(scoreWithNotes({}), 4, 2).size(), 1u);

    // A note reaching absurdly far (or forever) cuts at most the line cap, never an
    // unbounded or undefined count.
    const auto far = played(scoreWithNotes({noteAt(0, 1e9)}));
    EXPECT_EQ(ScoreSystem::makeFixedLines(far, 1, 2).size(),
              static_cast<std::size_t>(ScoreSystem::maximumLines));
    const auto forever = played(scoreWithNotes({noteAt(0, std::numeric_limits<double>::infinity())}));
    EXPECT_EQ(ScoreSystem::makeFixedLines(forever, 1, 2).size(),
              static_cast<std::size_t>(ScoreSystem::maximumLines));
    const auto varying =
        played(withChanges({noteAt(0, 1e9)}, {{2, TimeSignature(3, RhythmicValue::quarter)}}));
    EXPECT_EQ(ScoreSystem::makeFixedLines(varying, 1, 2).size(),
              static_cast<std::size_t>(ScoreSystem::maximumLines));
    const auto widths = ScoreSystem::measureWidths(scoreWithNotes({noteAt(0, 1e9)}));
    ASSERT_TRUE(widths);
    EXPECT_EQ(widths->size(), static_cast<std::size_t>(ScoreSystem::maximumLines));
}

TEST(ScoreSystemTest, MeasureRangesAndOffsets)
{
    ScoreSystem system;
    system.start = 4;
    system.duration = 4;
    EXPECT_EQ(system.measureRange(2), (MeasureRange{3, 4}));
    system.duration = 0.9;
    EXPECT_EQ(system.measureRange(2), (MeasureRange{3, 3}));
    EXPECT_EQ(system.measureRange(0), (MeasureRange{1, 1}));

    system.varying = ScoreSystem::Varying{{5, 6}, TimeSignature(), {{2, 4.5}, {}}};
    struct Case {
        std::int64_t measure;
        double offset;
    };
    for (const Case& c : {Case{5, 0}, Case{6, 2}, Case{7, 4.5}, Case{9, 4.5}}) {
        EXPECT_EQ(system.measureOffset(c.measure, 2), c.offset) << c.measure;
    }
}

TEST(ScoreSystemTest, TightestGapWidensForTwoDigitFrets)
{
    const auto withFrets = [](std::int64_t a, std::int64_t b) {
        ScoreSystem system;
        system.spacing = EngravingSpacing::build({0, 0.5}, {}, 1, 0);
        system.notes = {noteAt(0).withPosition(TabPosition{1, a}),
                        noteAt(0.5).withPosition(TabPosition{1, b})};
        return *system.tightestGap();
    };
    struct Case {
        std::int64_t a;
        std::int64_t b;
        double gap;
    };
    for (const Case& c : {Case{3, 5, 0.5}, Case{12, 3, 0.5}, Case{12, 15, 0.5 * 9 / 11}}) {
        EXPECT_NEAR(withFrets(c.a, c.b), c.gap, 1e-12) << c.a << " " << c.b;
    }
    ScoreSystem together;
    together.spacing = EngravingSpacing::build({0}, {}, 1, 0);
    together.notes = {noteAt(0), noteAt(0)};
    EXPECT_FALSE(together.tightestGap());
    ScoreSystem linear;
    linear.notes = {noteAt(1), noteAt(0), noteAt(0.25)};
    EXPECT_DOUBLE_EQ(*linear.tightestGap(), 0.25);
}

TEST(ScoreSystemTest, SignatureGutterAndMeasureSizes)
{
    const auto plain = ScoreSystem::signatureGutter(scoreWithNotes({}), 0.5);
    EXPECT_DOUBLE_EQ(plain.first, 12);
    EXPECT_DOUBLE_EQ(plain.second, 24);
    const auto twelveEight =
        ScoreSystem::signatureGutter(withChanges({}, {{2, TimeSignature(12, RhythmicValue::eighth)}}), 2);
    EXPECT_NEAR(twelveEight.second, 69.64, 1e-9);
    EXPECT_NEAR(twelveEight.first, 139.28, 1e-9);

    // Four quarters at 120 per minute: each quarter keeps its length.
    const auto widths = ScoreSystem::measureWidths(
        scoreWithNotes({noteAt(0), noteAt(0.5), noteAt(1), noteAt(1.5), noteAt(2, 2)}));
    ASSERT_TRUE(widths);
    ASSERT_EQ(widths->size(), 2u);
    EXPECT_NEAR((*widths)[0], 2, 1e-12);
    EXPECT_FALSE(ScoreSystem::measureWidths(played(scoreWithNotes({noteAt(0)}))));
    EXPECT_DOUBLE_EQ(ScoreSystem::longestMeasureDuration(played(scoreWithNotes({noteAt(0)}))), 2);
}

} // namespace
} // namespace qv
