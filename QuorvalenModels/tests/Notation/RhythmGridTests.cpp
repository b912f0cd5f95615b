/*
 * Checks how a list of onset times is matched to a regular grid built from a given beat. A fit
 * chooses a division, moves nearby onsets onto its lines and reports how many moved. Deviations
 * are judged by their median, so a minority of onsets off the grid does not force a finer one.
 */
#include "QuorvalenModels/Notation/RhythmGrid.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using RhythmGrid::Division;

TEST(RhythmGridTest, NeedsFourOnsetsAndAPositiveBeat)
{
    // Three perfectly regular onsets are still too few; the next two calls have four and fail on
    // the beat alone.
    EXPECT_FALSE(RhythmGrid::fit({0, 0.5, 1.0}, 0.5));
    EXPECT_FALSE(RhythmGrid::fit({0, 0.5, 1.0, 1.5}, 0));
    EXPECT_FALSE(RhythmGrid::fit({0, 0.5, 1.0, 1.5}, -1));
}

TEST(RhythmGridTest, ChoosesTheCoarsestGridThatExplainsTheOnsets)
{
    struct Row {
        std::vector<double> times;
        Division division;
        double step;
    };
    // A fifth onset turns the eighths into quarters: on the 0.5 grid the deviations become 0,
    // 0.25, 0, 0.25, 0, whose median is 0.
    const Row rows[] = {
        {{0, 0.5, 1.0, 1.5}, Division::quarter, 0.5},
        {{0, 0.25, 0.5, 0.75}, Division::eighth, 0.25},
        {{0, 0.25, 0.5, 0.75, 1.0}, Division::quarter, 0.5},
        {{0, 0.5 / 3, 1.0 / 3, 0.5, 2.0 / 3}, Division::triplet, 0.5 / 3},
    };
    for (const Row& row : rows) {
        const auto fit = RhythmGrid::fit(row.times, 0.5);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->division, row.division);
        EXPECT_DOUBLE_EQ(fit->step, row.step);
        EXPECT_EQ(fit->times.size(), row.times.size());
    }
    const auto eighth = RhythmGrid::fit({0, 0.25, 0.5, 0.75}, 0.5);
    EXPECT_EQ(eighth->offset, 0);
    // Onsets already on the grid are not counted as snapped.
    EXPECT_EQ(eighth->snapped, 0);
    // With four onsets, lines through 0 leave deviations 0, 0.25, 0, 0.25 and a median of 0.125,
    // too much for the quarter grid to win.
    EXPECT_EQ(RhythmGrid::phaseFit(Division::quarter, {0, 0.25, 0.5, 0.75}, 0.5).medianDeviation, 0.125);
}

TEST(RhythmGridTest, SnapsOnlyOnsetsWithinAQuarterStep)
{
    // Quarter grid with step 1: an onset 0.2 away moves, one 0.3 away stays.
    const auto fit = RhythmGrid::fit({0, 1, 2, 3, 4.2, 5.3}, 1.0);
    ASSERT_TRUE(fit);
    // Four of the six onsets lie exactly on the grid, so the two loose ones leave the median at 0.
    EXPECT_EQ(fit->division, Division::quarter);
    EXPECT_EQ(fit->times[4], 4.0);
    EXPECT_EQ(fit->times[5], 5.3);
    EXPECT_EQ(fit->snapped, 1);
}

TEST(RhythmGridTest, DivisionRawValuesAndLabels)
{
    EXPECT_EQ(RhythmGrid::divisionFromRaw(3), Division::triplet);
    EXPECT_FALSE(RhythmGrid::divisionFromRaw(0));
    EXPECT_FALSE(RhythmGrid::divisionFromRaw(5));
    EXPECT_EQ(RhythmGrid::frenchLabel(Division::sixteenth), "doubles");
}

} // namespace
} // namespace qv
