#include "ExportFixtures.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PagePlan.h"
#include "ScoreExport/PrintGeometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TranscribedNote note(double onset, double duration)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = 40;
    fields.onset = onset;
    fields.duration = duration;
    return TranscribedNote(fields);
}

ScoreSystem systemOf(std::vector<TranscribedNote> notes, double duration, bool isFinal)
{
    ScoreSystem system;
    system.duration = duration;
    system.notes = std::move(notes);
    system.isFinal = isFinal;
    return system;
}

// Notes held past the end of their line are cut at it; the rest is left as it was.
TEST(PrintGeometryTest, NotesHeldPastTheLineEndAreCutAtIt)
{
    struct Case {
        double onset, duration, clipped;
    };
    const std::vector<Case> cases{{1, 1, 1},     {1, 1 + 5e-10, 1 + 5e-10}, {1.5, 1, 0.5},
                                  {2, 1, 0.001}, {2.5, 1, 0.001},           {0, 0.25, 0.25}};
    std::vector<TranscribedNote> notes;
    for (const Case& c : cases)
        notes.push_back(note(c.onset, c.duration));
    ScoreSystem system = systemOf(notes, 2, false);
    system.incoming = {note(0, 5)};
    const ScoreSystem clipped = PrintGeometry::clipNotesToSystems({system}).front();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_DOUBLE_EQ(clipped.notes[i].duration(), cases[i].clipped) << i;
        EXPECT_EQ(clipped.notes[i].id(), notes[i].id());
        EXPECT_DOUBLE_EQ(clipped.notes[i].onset(), cases[i].onset);
    }
    EXPECT_DOUBLE_EQ(clipped.incoming.front().duration(), 5);
    EXPECT_TRUE(PrintGeometry::fixedLineSystems(test::writtenScore("x", 2), 0, 2).empty());
}

// The worked numbers at normal size on A4: a signature block of (17.16 + 10) × 0.55 =
// 14.938, so a chrome of 100 with a signature leaves 415.276 of the 515.276 content width.
TEST(PrintGeometryTest, LinesAreStretchedExceptAShortFinalLine)
{
    const Score score = test::writtenScore("x", 1);
    const double stretch = 415.276 / (2 * 0.55);
    struct Case {
        std::vector<TranscribedNote> notes;
        bool isFinal;
        double planScale;
        double chrome;
        double expected;
    };
    const std::vector<Case> cases{
        {{note(0, 2)}, false, 50, 100, stretch},             // not final: always filled
        {{note(0, 2)}, true, 50, 100, 50},                   // final, short, one event: plan's scale
        {{note(0, 1), note(1, 1)}, true, 5, 100, 9 / 0.55},  // raised to the least spacing
        {{note(0, 1), note(1, 1)}, true, 50, 100, 50},       // already wide enough
        {{note(0, 1), note(1, 1)}, true, 400, 100, stretch}, // natural length fills 60 %
        {{note(0, 2)}, false, 50, 0, 50},                    // a plan not measured
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        PrintGeometry::Plan plan;
        plan.pixelsPerSecond = c.planScale;
        plan.chrome = c.chrome;
        EXPECT_NEAR(PrintGeometry::systemPixelsPerSecond(systemOf(c.notes, 2, c.isFinal), score, plan),
                    c.expected, 1e-9)
            << i;
    }
}

TEST(PrintGeometryTest, TheFirstMeasureStandsAtTheScaledLead)
{
    const Score score = test::writtenScore("x", 2);
    const ScoreSystem system = systemOf({note(0, 1), note(1, 1)}, 4, false);
    // Gutter 32, signature 17.16 + 10, lead-in 16, at 0.55.
    const double lead = (32 + 27.16 + 16) * 0.55;
    EXPECT_NEAR(PrintGeometry::measureX(1, score, system, 100), lead, 1e-9);
    // The second measure: two seconds later and one bar line of 24.
    EXPECT_NEAR(PrintGeometry::measureX(2, score, system, 100), lead + (200 + 24) * 0.55, 1e-9);
}

TEST(PagePlanTest, TheFirstGuessPutsAsManyMeasuresOnALineAsTheirDensityAllows)
{
    const Score sparse = test::writtenScore("sparse", 16);
    EXPECT_EQ(PagePlan::automatic(sparse, 2).measuresPerSystem, 8);
    {
        const PDFLayout::Scope three({3, PDFLayout::Size::normal, PDFLayout::Paper::a4, std::nullopt});
        EXPECT_EQ(PagePlan::automatic(sparse, 2).measuresPerSystem, 3);
    }
    {
        // Nothing is tried: one measure a line at the estimate width over one measure.
        const PDFLayout::Scope none({0, PDFLayout::Size::normal, PDFLayout::Paper::a4, std::nullopt});
        const PrintGeometry::Plan plan = PagePlan::automatic(sparse, 2);
        EXPECT_EQ(plan.measuresPerSystem, 1);
        EXPECT_NEAR(plan.pixelsPerSecond, 385.276 / 2 / 0.55, 1e-9);
        EXPECT_EQ(plan.chrome, 0);
    }
    // Sixteenth notes crowd a line sooner.
    ScoreContent dense = sparse;
    dense.notes.clear();
    for (int i = 0; i < 16 * 16; ++i)
        dense.notes.push_back(note(i * 0.125, 0.125));
    EXPECT_LT(PagePlan::automatic(Score(Uuid::random(), dense), 2).measuresPerSystem, 8);
}

TEST(PagePlanTest, GroupsCoverEveryMeasureInOrderWithinTheLimit)
{
    const Score score = test::writtenScore("long", 30);
    const PDFLayout::Scope scope({4, PDFLayout::Size::normal, PDFLayout::Paper::a4, std::nullopt});
    const auto groups = PagePlan::lineGroups(score, true, 60, 13.2);
    ASSERT_TRUE(groups);
    std::int64_t next = 1;
    for (const MeasureRange& group : *groups) {
        EXPECT_EQ(group.lower, next);
        EXPECT_GE(group.upper, group.lower);
        EXPECT_LE(group.upper - group.lower + 1, 4);
        next = group.upper + 1;
    }
    EXPECT_EQ(next, 31);
    EXPECT_FALSE(PagePlan::lineGroups(score, true, 0, 13.2));

    // The whole planner: lines never exceed the limit and the scale is positive.
    const PrintGeometry::Plan plan = PagePlan::make(score, TranscriptionDisplay::both);
    EXPECT_LE(plan.measuresPerSystem, 4);
    EXPECT_GT(plan.pixelsPerSecond, 0);
    if (plan.groups) {
        EXPECT_GE(plan.groups->size(), 2u);
        EXPECT_GT(plan.barGap, 0);
    }
}

TEST(PagePlanTest, AScoreOnOneLineKeepsTheMeasuredPlan)
{
    const Score score = test::writtenScore("short", 2);
    const PrintGeometry::Plan plan = PagePlan::make(score, TranscriptionDisplay::both);
    EXPECT_FALSE(plan.groups);
    EXPECT_EQ(plan.barGap, 0);
    EXPECT_GT(plan.chrome, 0) << "the widest line was measured";
    EXPECT_LT(plan.chrome, 515.276);
    EXPECT_EQ(PagePlan::systems(score, plan).size(), 1u);
}

} // namespace
} // namespace qv
