#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/EngravingSpacing.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using test::noteAt;

TEST(EngravingSpacingTest, MapsTimesThroughItsPoints)
{
    const EngravingSpacing identity;
    EXPECT_DOUBLE_EQ(identity.spacedPosition(1.7), 1.7);

    const EngravingSpacing map = EngravingSpacing::build({0.5, 1.5}, {}, 1.5, 0.5);
    EXPECT_EQ(map.times, (std::vector<double>{0, 0.5, 1.5}));
    ASSERT_EQ(map.spaced.size(), 3u);
    EXPECT_DOUBLE_EQ(map.spaced[1], 0.5);
    EXPECT_NEAR(map.spaced[2], 0.5 + std::sqrt(0.5), 1e-12);

    struct Case {
        double t;
        double expected;
    };
    const double lastSlope = std::sqrt(0.5) / 1.0;
    for (const Case& c : {Case{-0.1, -0.1}, Case{0.25, 0.25}, Case{1.0, 0.5 + 0.5 * std::sqrt(0.5)},
                          Case{2.5, map.spaced[2] + lastSlope}}) {
        EXPECT_NEAR(map.spacedPosition(c.t), c.expected, 1e-12) << c.t;
    }

    const EngravingSpacing withRoom = EngravingSpacing::build({0.5, 1.5}, {{1.5, 0.1375}}, 1.5, 0.5);
    EXPECT_NEAR(withRoom.spaced[2], 1.3446, 1e-4);
}

TEST(EngravingSpacingTest, BuildsOnWholeMicroseconds)
{
    EXPECT_EQ(EngravingSpacing::build({1.0000002, 1.0000004}, {}, 2, 0.5).times,
              (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(EngravingSpacing::build({1.0000004, 1.0000006}, {}, 2, 0.5).times,
              (std::vector<double>{0, 1, 1.000001, 2}));
    // Rooms keyed within a microsecond add up; times beyond the end are dropped.
    const auto map = EngravingSpacing::build({1, 5}, {{1.0000001, 0.1}, {1.0000002, 0.2}}, 2, 0);
    EXPECT_EQ(map.times, (std::vector<double>{0, 1, 2}));
    EXPECT_NEAR(map.spaced[1], 1.3, 1e-12);
    const auto single = EngravingSpacing::build({}, {}, 0, 0.5);
    EXPECT_EQ(single.times, std::vector<double>{0});
    EXPECT_DOUBLE_EQ(single.spacedPosition(3), 3);
}

TEST(EngravingSpacingTest, ExtraRoomForAccidentalsSlidesAndGraceNotes)
{
    // Sounding 42 is F#2, written F#3: a sharp in C major.
    const auto sharp = noteAt(0.5, 0.5, 42);
    const auto room = [](const std::vector<TranscribedNote>& notes, const std::vector<double>& bars = {}) {
        return EngravingSpacing::extraRoom(notes, bars, KeySignature(), {}, StaffMetrics::standard());
    };
    struct Case {
        const char* name;
        std::vector<TranscribedNote> notes;
        std::map<double, double> expected;
    };
    const std::vector<Case> cases{
        {"accidental", {sharp}, {{0.5, 0.1375}}},
        {"slide", {sharp.withLink(NoteLink::slide)}, {{0.5, 0.2475}}},
        {"grace alone", {noteAt(1, 0.5, 41).withGrace(GraceNote(43))}, {{1, 0.19}}},
        {"grace with its accidental", {noteAt(1, 0.5, 41).withGrace(GraceNote(42))}, {{1, 0.3275}}},
        {"repeated in the measure", {sharp, noteAt(1, 0.5, 42)}, {{0.5, 0.1375}}},
        {"cancelled by a natural", {sharp, noteAt(1, 0.5, 41)}, {{0.5, 0.1375}, {1, 0.1375}}},
        {"muted", {sharp.withMuted(true)}, {}},
    };
    for (const Case& c : cases) {
        const auto result = room(c.notes);
        ASSERT_EQ(result.size(), c.expected.size()) << c.name;
        for (const auto& [onset, value] : c.expected) {
            EXPECT_NEAR(result.at(onset), value, 1e-12) << c.name;
        }
    }
    // After the next bar line the sharp needs its room again.
    EXPECT_EQ(room({sharp, noteAt(2.5, 0.5, 42)}, {2}).size(), 2u);
}

TEST(BarLineEngravingTest, SignatureRoomAndLinePadding)
{
    EXPECT_NEAR(BarLineEngraving::signatureRoom(TimeSignature(12, RhythmicValue::eighth)), 45.64, 1e-9);
    EXPECT_NEAR(BarLineEngraving::signatureRoom(TimeSignature(3, RhythmicValue::quarter)), 27.16, 1e-9);

    const BarLineEngraving::LineMeasures line{{2, 4, 5.5}, {{4, TimeSignature(3, RhythmicValue::quarter)}}};
    struct Case {
        double t;
        double padding;
    };
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{1.999, 0}, Case{2, 24},
                          Case{3.9999999999, 48 + 27.16}, Case{5.5, 72 + 27.16}}) {
        EXPECT_NEAR(line.padding(c.t), c.padding, 1e-9) << c.t;
    }
    EXPECT_NEAR(line.changeWidth(4), 27.16, 1e-9);
    EXPECT_EQ(line.changeWidth(2), 0);
}

TEST(BarLineEngravingTest, UniformPaddingGrowsWithTimeAndStaysFinite)
{
    struct Case {
        std::optional<double> measure;
        double t;
        double padding;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases{{2, 1.999, 0}, {2, 2.0, 24},         {2, 5, 48},
                                  {2, 0, 0},     {std::nullopt, 5, 0}, {0, 5, 0},
                                  {-2, 5, 0},    {inf, 5, 0},          {std::nan(""), 5, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(BarLineEngraving::uniformPadding(c.measure, c.t), c.padding) << c.t;
    }
    // Past the measure cap the room holds at its last value instead of falling to 0, so
    // x never runs backwards.
    const double capped = BarLineEngraving::uniformPadding(2, 20000);
    EXPECT_DOUBLE_EQ(capped, 240000);
    EXPECT_DOUBLE_EQ(BarLineEngraving::uniformPadding(2, 50000), capped);
    EXPECT_LE(BarLineEngraving::uniformPadding(2, 19999.9), capped);
}

TEST(EngravingGlyphMeasuresTest, SignatureDigitsWidthsAndArticulationStacks)
{
    EXPECT_EQ(TimeSignatureSign::digits(0), std::vector<int>{0});
    EXPECT_EQ(TimeSignatureSign::digits(-3), std::vector<int>{0});
    EXPECT_EQ(TimeSignatureSign::digits(12), (std::vector<int>{1, 2}));
    EXPECT_EQ(TimeSignatureSign::digits(128), (std::vector<int>{1, 2, 8}));
    EXPECT_NEAR(TimeSignatureSign::width(4, RhythmicValue::quarter, 22).width, 17.16, 1e-9);
    EXPECT_NEAR(TimeSignatureSign::width(12, RhythmicValue::eighth, 22).width, 35.64, 1e-9);
    EXPECT_NEAR(TimeSignatureSign::width(3, RhythmicValue::sixteenth, 22).width, 35.64, 1e-9);
    EXPECT_EQ(TimeSignatureSign::unitDenominator(RhythmicValue::doubleWhole), 4);

    const Articulation accentStaccato{Articulation::Attack::accent, Articulation::Length::staccato};
    EXPECT_NEAR(ArticulationGlyph::stackExtent(accentStaccato), 1.38, 1e-12);
    EXPECT_NEAR(ArticulationGlyph::stackHeight(accentStaccato, 10), 10, 1e-12);
    EXPECT_EQ(
        ArticulationGlyph::stackHeight({Articulation::Attack::accent, Articulation::Length::normal}, 10), 0);
    EXPECT_EQ(ArticulationGlyph::stackExtent(Articulation::plain()), 0);
}

TEST(DrumVisibilityTest, ScopedOverrideWinsOverTheSetting)
{
    EXPECT_TRUE(DrumVisibility::drumsAreVisible());
    DrumVisibility::setSettingReader([] { return false; });
    EXPECT_FALSE(DrumVisibility::drumsAreVisible());
    {
        const DrumVisibility::Scope export_(true);
        EXPECT_TRUE(DrumVisibility::drumsAreVisible());
        const DrumVisibility::Scope unset(std::nullopt);
        EXPECT_TRUE(DrumVisibility::drumsAreVisible());
    }
    EXPECT_FALSE(DrumVisibility::drumsAreVisible());
    DrumVisibility::setSettingReader({});
    EXPECT_TRUE(DrumVisibility::drumsAreVisible());
}

} // namespace
} // namespace qv
