/*
 * Checks which bass mode takes effect for a given set of options, and that custom lines are
 * compared by value.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(BackingArrangementTest, CustomWithoutALinePlaysTheStyle)
{
    BackingArrangement::Options options;
    options.bassMode = BassMode::custom;
    EXPECT_EQ(options.effectiveBassMode(), BassMode::style);
    // An empty line is enough for custom mode: what counts is that a line is set, not that it has
    // notes.
    options.customBass = CustomBassLine{};
    EXPECT_EQ(options.effectiveBassMode(), BassMode::custom);
    options.bassMode = BassMode::line;
    EXPECT_EQ(options.effectiveBassMode(), BassMode::line);
}

TEST(BackingArrangementTest, CustomLinesCompareNoteByNote)
{
    const CustomBassLine line{{{0, 0, 1, 40, 100}, {1, 2, 1, 43, 90}}};
    CustomBassLine other = line;
    EXPECT_EQ(line, other);
    other.notes[1].beat = 2.5;
    EXPECT_NE(line, other);
}

} // namespace
} // namespace qv
