#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/SystemCutter.h"
#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Score/Score.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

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

constexpr double scanTolerance = 1e-9;

struct LineOnsets {
    std::vector<Uuid> ids;
    std::vector<double> onsets;
    friend bool operator==(const LineOnsets&, const LineOnsets&) = default;
};

// What a line holds by the rule itself: every item of the whole list, in the list's order,
// whose onset lies from the line's first bar line up to its last (each less the tolerance).
template <typename Items, typename Id, typename Onset>
LineOnsets scannedLine(const Items& items, double start, double duration, const Id& id, const Onset& onset)
{
    LineOnsets found;
    for (const auto& item : items) {
        if (onset(item) >= start - scanTolerance && onset(item) < start + duration - scanTolerance) {
            found.ids.push_back(id(item));
            found.onsets.push_back(onset(item) - start);
        }
    }
    return found;
}

LineOnsets heldByLine(const std::vector<TranscribedNote>& notes)
{
    LineOnsets held;
    for (const TranscribedNote& note : notes) {
        held.ids.push_back(note.id());
        held.onsets.push_back(note.onset());
    }
    return held;
}

// Notes of every kind around bar lines: on them, a hair before and after (inside and
// outside the scanTolerance), several at one time, rests, notes tied over one or more lines,
// one whose time is not a number, all out of time order as an edit can leave them.
Score variedLongScore(bool signatureChanges)
{
    std::vector<SignatureChange> changes;
    if (signatureChanges) {
        changes = {{3, TimeSignature(3, RhythmicValue::quarter)},
                   {4, TimeSignature(7, RhythmicValue::eighth)},
                   {9, TimeSignature(5, RhythmicValue::quarter)},
                   {10, TimeSignature()},
                   {23, TimeSignature(6, RhythmicValue::eighth)}};
    }
    const MeasureMap map(Tempo(120), changes);
    std::vector<TranscribedNote> notes;
    std::vector<GrooveHit> drums;
    for (std::int64_t m = 1; m <= 60; ++m) {
        const double bar = map.timeOfMeasure(m);
        for (const double offset : {0.0, -5e-10, 5e-10, -2e-9, 2e-9, 0.5, 0.5, 1.25, 1.499999999}) {
            notes.push_back(noteAt(bar + offset, 0.25, 28 + m % 20));
        }
        if (m % 7 == 3) {
            notes.push_back(noteAt(bar + 1, 2 + static_cast<double>(m % 5) * 3, 40));
        }
        if (m % 5 == 1) {
            notes.push_back(TranscribedNote::rest(bar + 1, 0.5));
        }
        for (const double offset : {-5e-10, 0.5, 1.0}) {
            drums.push_back({bar + offset, GroovePiece::kick, m % 4 == 0});
        }
    }
    notes.push_back(noteAt(std::numeric_limits<double>::quiet_NaN()));
    Score score = test::scoreWithNotes(notes);
    score.signatureChanges = changes;
    score = Score(score.id(), score);
    // The constructor orders notes and hits; an assignment keeps them as given, as an edit
    // may leave them.
    std::mt19937 random(96);
    std::shuffle(notes.begin(), notes.end(), random);
    std::shuffle(drums.begin(), drums.end(), random);
    score.notes = notes;
    score.drums = drums;
    return score;
}

void expectScannedContents(const Score& score, const std::vector<ScoreSystem>& systems,
                           const std::string& how)
{
    ASSERT_GT(systems.size(), 3u) << how;
    std::set<Uuid> begunEarlier;
    for (std::size_t k = 0; k < systems.size(); ++k) {
        const ScoreSystem& system = systems[k];
        const auto at = how + ", line " + std::to_string(k);
        const LineOnsets expected = scannedLine(
            score.notes, system.start, system.duration, [](const TranscribedNote& n) { return n.id(); },
            [](const TranscribedNote& n) { return n.onset(); });
        EXPECT_EQ(heldByLine(system.notes), expected) << at;
        std::vector<double> drums;
        for (const GrooveHit& hit : system.drums) {
            drums.push_back(hit.onset);
        }
        EXPECT_EQ(drums,
                  scannedLine(
                      score.drums, system.start, system.duration, [](const GrooveHit&) { return Uuid(); },
                      [](const GrooveHit& h) { return h.onset; })
                      .onsets)
            << at;
        // Tied in: the notes begun on an earlier line that sound past this line's start.
        std::vector<Uuid> incoming;
        for (const TranscribedNote& note : score.notes) {
            if (begunEarlier.count(note.id()) != 0 && note.endTime() > system.start + 1e-6) {
                incoming.push_back(note.id());
            }
        }
        EXPECT_EQ(heldByLine(system.incoming).ids, incoming) << at;
        if (k > 0) {
            EXPECT_EQ(systems[k - 1].outgoing, std::set<Uuid>(incoming.begin(), incoming.end())) << at;
        }
        for (const TranscribedNote& note : score.notes) {
            if (!note.isRest()
                && std::find(expected.ids.begin(), expected.ids.end(), note.id()) != expected.ids.end()) {
                begunEarlier.insert(note.id());
            }
        }
    }
}

TEST(SystemCutterTest, EachLineHoldsWhatAScanOfTheWholeScoreFinds)
{
    for (const bool changes : {false, true}) {
        const Score score = variedLongScore(changes);
        const std::string kind = changes ? "with signature changes" : "in 4/4";
        const std::vector<MeasureRange> groups{{1, 3},   {4, 4},   {5, 12}, {13, 20},
                                               {21, 22}, {23, 40}, {41, 61}};
        expectScannedContents(score, ScoreSystem::makeSystems(score, groups), kind + ", planned groups");
        expectScannedContents(score, ScoreSystem::makeFixedLines(score, 4, 2), kind + ", fixed lines");
        expectScannedContents(score, ScoreSystem::makeFixedLines(score, 3, 1.5),
                              kind + ", three measures a line");
        // One cutter asked again and again gives what fresh cuts give.
        SystemCutter cutter(score);
        for (std::int64_t upper = 1; upper <= 12; ++upper) {
            const auto once = cutter.systems({{1, upper}});
            const auto fresh = ScoreSystem::makeSystems(score, {{1, upper}});
            ASSERT_EQ(once.size(), 1u);
            EXPECT_EQ(heldByLine(once[0].notes), heldByLine(fresh[0].notes)) << kind << ", 1 to " << upper;
            EXPECT_EQ(once[0].spacing, fresh[0].spacing) << kind << ", 1 to " << upper;
        }
        EXPECT_EQ(cutter.fixedLineCount(4, 2), static_cast<std::int64_t>(cutter.fixedLines(4, 2).size()))
            << kind;
    }
}

TEST(SystemCutterTest, VaryingLinesFollowEveryChange)
{
    const Score score = variedLongScore(true);
    // A score with changes cuts lines of its own measures, whatever the measure length given.
    const auto systems = ScoreSystem::makeFixedLines(score, 2, 2);
    // Measure lengths of the changes: 3/4 from 3, 7/8 from 4, 5/4 from 9, 4/4 from 10 and
    // 6/8 from 23, at two seconds a 4/4 measure.
    const auto lengthOf = [](std::int64_t m) {
        return m >= 23 ? 1.5 : m >= 10 ? 2.0 : m >= 9 ? 2.5 : m >= 4 ? 1.75 : m >= 3 ? 1.5 : 2.0;
    };
    double start = 0;
    for (std::size_t k = 0; k < systems.size(); ++k) {
        const auto first = static_cast<std::int64_t>(2 * k + 1);
        ASSERT_TRUE(systems[k].varying);
        EXPECT_NEAR(systems[k].start, start, 1e-9) << k;
        EXPECT_EQ(systems[k].varying->signature.beats(), first >= 23   ? 6
                                                         : first >= 10 ? 4
                                                         : first >= 9  ? 5
                                                         : first >= 4  ? 7
                                                         : first >= 3  ? 3
                                                                       : 4)
            << k;
        const bool changesHere = first == 3 || first == 9 || first == 23;
        EXPECT_EQ(systems[k].showsSignature, k == 0 || changesHere) << k;
        const std::size_t inner = (first + 1 == 4 || first + 1 == 10) ? 1u : 0u;
        EXPECT_EQ(systems[k].varying->line.changes.size(), inner) << k;
        start += lengthOf(first) + lengthOf(first + 1);
        EXPECT_NEAR(systems[k].start + systems[k].duration, start, 1e-9) << k;
    }
}

} // namespace
} // namespace qv
