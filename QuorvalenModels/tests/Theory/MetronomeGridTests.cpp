/*
 * Checks the grid that divides a bar into metronome slots. A time signature and a subdivision
 * count determine the number of slots, the role of each slot and the beat group it belongs to.
 * Slot indexes are cyclic, so a caller may keep counting past the end of the bar. Durations come
 * from the same grid together with a tempo.
 */
#include <QuorvalenModels/Theory/MetronomeGrid.h>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using Role = MetronomeGrid::Role;
constexpr Role A = Role::accent;
constexpr Role B = Role::beat;
constexpr Role S = Role::subdivision;

// The three lists describe one grid: roles and groupOfSlot have an entry per slot, groupStarts an
// entry per group.
struct GridCase {
    std::string label;
    MetronomeGrid grid;
    std::vector<Role> roles;
    std::vector<int> groupStarts;
    std::vector<int> groupOfSlot;
};

TEST(MetronomeGrid, RolesAndGroups)
{
    // Without an explicit grouping 6/8 splits as 3+3 and 7/8 as 2+2+3. The first slot is the
    // accent, later group starts are beats and the rest subdivisions; 4/4 in eighths therefore has
    // 4 * 2 = 8 slots in 4 groups.
    const std::vector<GridCase> cases{
        {"4/4", {TimeSignature(4, RhythmicValue::quarter), 1}, {A, B, B, B}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"4/4 in eighths",
         {TimeSignature(4, RhythmicValue::quarter), 2},
         {A, S, B, S, B, S, B, S},
         {0, 2, 4, 6},
         {0, 0, 1, 1, 2, 2, 3, 3}},
        {"6/8", {TimeSignature(6, RhythmicValue::eighth), 1}, {A, S, S, B, S, S}, {0, 3}, {0, 0, 0, 1, 1, 1}},
        {"7/8",
         {TimeSignature(7, RhythmicValue::eighth), 1},
         {A, S, B, S, B, S, S},
         {0, 2, 4},
         {0, 0, 1, 1, 2, 2, 2}},
        {"7/8 as 3+2+2",
         {TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}), 1},
         {A, S, S, B, S, B, S},
         {0, 3, 5},
         {0, 0, 0, 1, 1, 2, 2}},
    };
    for (const auto& test : cases) {
        const auto& grid = test.grid;
        // Has to stop the test on a mismatch, because the loop below uses slotCount to index the
        // expected lists.
        ASSERT_EQ(grid.slotCount(), static_cast<int>(test.roles.size())) << test.label;
        EXPECT_EQ(grid.groupStarts(), test.groupStarts) << test.label;
        EXPECT_EQ(grid.groupCount(), static_cast<int>(test.groupStarts.size())) << test.label;
        for (int slot = 0; slot < grid.slotCount(); ++slot) {
            const auto index = static_cast<std::size_t>(slot);
            EXPECT_EQ(grid.role(slot), test.roles[index]) << test.label << " slot " << slot;
            EXPECT_EQ(grid.groupIndex(slot), test.groupOfSlot[index]) << test.label << " slot " << slot;
            // Slots wrap in both directions.
            EXPECT_EQ(grid.role(slot - grid.slotCount()), test.roles[index]) << test.label;
            // Three full bars ahead lands on the same slot; the check above goes one bar back,
            // where the index is negative.
            EXPECT_EQ(grid.groupIndex(slot + 3 * grid.slotCount()), test.groupOfSlot[index]) << test.label;
        }
    }
}

TEST(MetronomeGrid, SubdivisionsAreAtLeastOne)
{
    for (const int subdivisions : {0, -3}) {
        const MetronomeGrid grid(TimeSignature(4, RhythmicValue::quarter), subdivisions);
        EXPECT_EQ(grid.subdivisions(), 1);
        EXPECT_EQ(grid.slotCount(), 4);
    }
    // Equality sees the corrected count, so 0 and 1 subdivisions make equal grids.
    EXPECT_EQ(MetronomeGrid(TimeSignature(4, RhythmicValue::quarter), 0),
              MetronomeGrid(TimeSignature(4, RhythmicValue::quarter), 1));
    // The same meter with another grouping is a different grid.
    EXPECT_NE(MetronomeGrid(TimeSignature(7, RhythmicValue::eighth), 1),
              MetronomeGrid(TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}), 1));
}

TEST(MetronomeGrid, Durations)
{
    const MetronomeGrid fourFour(TimeSignature(4, RhythmicValue::quarter), 2);
    // At 120 a quarter lasts 0.5 s, so an eighth slot lasts 0.25 s and eight of them fill 2 s.
    EXPECT_DOUBLE_EQ(fourFour.slotDuration(120), 0.25);
    EXPECT_DOUBLE_EQ(fourFour.barDuration(120), 2.0);
    const MetronomeGrid sixEight(TimeSignature(6, RhythmicValue::eighth), 1);
    // The tempo counts quarters in 6/8 as well, not dotted quarters: an eighth is again 0.25 s and
    // the bar 6 * 0.25 = 1.5 s.
    EXPECT_DOUBLE_EQ(sixEight.slotDuration(120), 0.25);
    EXPECT_DOUBLE_EQ(sixEight.barDuration(120), 1.5);
    // A tempo that is zero, negative or NaN yields a duration of 0 rather than infinity or NaN.
    for (const double tempo : {0.0, -60.0, std::nan("")}) {
        EXPECT_EQ(fourFour.slotDuration(tempo), 0.0);
        EXPECT_EQ(fourFour.barDuration(tempo), 0.0);
    }
}

TEST(MetronomeGrid, RoleRawValues)
{
    EXPECT_EQ(metronomeRoleFromRaw("subdivision"), Role::subdivision);
    EXPECT_FALSE(metronomeRoleFromRaw("Accent"));
    EXPECT_EQ(rawValue(Role::beat), "beat");
}

} // namespace
} // namespace qv
