#include "QuorvalenAudio/Pitch/NoteMemory.h"
#include "QuorvalenAudio/Pitch/LevelGate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

double cents(double frequency, double reference)
{
    return 1200 * std::log2(frequency / reference);
}

double at(double reference, double centsAbove)
{
    return reference * std::exp2(centsAbove / 1200);
}

TEST(NoteMemoryTest, ShowsANoteOnceTwoEstimatesAgreeAndHoldsItsTrimmedMean)
{
    NoteMemory memory;
    EXPECT_FALSE(memory.add(41.2));
    // A click an octave up, then the note: neither pair agrees until the note repeats.
    EXPECT_FALSE(memory.add(82.4));
    EXPECT_FALSE(memory.add(at(41.2, 9)));
    const auto shown = memory.add(at(41.2, 3));
    ASSERT_TRUE(shown);
    // A note just begun shows its latest estimate: the attack's first one pulls no mean.
    EXPECT_NEAR(cents(*shown, 41.2), 3, 1e-9);
    EXPECT_NEAR(cents(*memory.add(at(41.2, 0.2)), 41.2), 0.2, 1e-9);
    EXPECT_NEAR(cents(*memory.add(at(41.2, 0.4)), 41.2), 0.4, 1e-9);
    // From `settledCount` estimates on, the trimmed mean (9 and 0.2, the extremes, cut).
    ASSERT_EQ(NoteMemory::settledCount, 5u);
    EXPECT_NEAR(cents(*memory.add(at(41.2, 0.6)), 41.2), (3 + 0.4 + 0.6) / 3, 1e-9);
    // Noise of ±1.2 cents around +0.5: the shown value settles within a tenth of a cent.
    for (int i = 0; i < 40; ++i)
        memory.add(at(41.2, 0.5 + (i % 2 ? 1.2 : -1.2)));
    EXPECT_NEAR(cents(*memory.shown(), 41.2), 0.5, 0.1);
}

TEST(NoteMemoryTest, LeavesOutALoneOutlierButFollowsANewNoteAndAMovedOne)
{
    NoteMemory memory;
    for (int i = 0; i < 10; ++i)
        memory.add(55.0);
    // One wrong-note estimate changes nothing.
    EXPECT_NEAR(cents(*memory.add(61.7), 55.0), 0, 1e-9);
    EXPECT_NEAR(cents(*memory.add(55.0), 55.0), 0, 1e-9);
    // Two in a row that agree are a new note.
    memory.add(73.4);
    EXPECT_NEAR(cents(*memory.add(73.4), 73.4), 0, 1e-9);
    // A peg turned by 8 cents is followed within the recent estimates, not averaged away.
    for (int i = 0; i < 20; ++i)
        memory.add(73.4);
    for (std::size_t i = 0; i < 2 * NoteMemory::recentCount; ++i)
        memory.add(at(73.4, 8));
    EXPECT_NEAR(cents(*memory.shown(), 73.4), 8, 0.01);
    memory.reset();
    EXPECT_FALSE(memory.shown());
}

TEST(NoteMemoryTest, ForgetsANoteTheEstimatesHaveLeft)
{
    NoteMemory memory;
    // A slap: two sharp estimates agree, then the pitch falls a semitone a hop to the note.
    memory.add(at(30.87, 500));
    ASSERT_TRUE(memory.add(at(30.87, 480)));
    EXPECT_TRUE(memory.add(at(30.87, 380)));  // one estimate away may be noise: still shown
    EXPECT_FALSE(memory.add(at(30.87, 280))); // a second one elsewhere: the note has been left
    EXPECT_FALSE(memory.add(at(30.87, 180)));
    EXPECT_FALSE(memory.add(at(30.87, 60)));
    const auto settled = memory.add(at(30.87, 50));
    ASSERT_TRUE(settled);
    EXPECT_NEAR(cents(*settled, 30.87), 50, 1e-9);
}

TEST(LevelGateTest, FollowsTheNoteDownToItsRangeOrTheFloorAndFindsOnsets)
{
    LevelGate gate(0.02);
    // Silence, then an attack: an onset, and sound.
    EXPECT_TRUE(gate.update(0, 0, true).isSilent);
    const auto attack = gate.update(0.3, 0.15, false);
    EXPECT_TRUE(attack.onset);
    EXPECT_FALSE(attack.isSilent);
    // The decay keeps sounding below the old fixed -40 dBFS gate, down to 40 dB under the
    // attack; exactly at that level is silence.
    EXPECT_FALSE(gate.update(0.005, 0.005, false).isSilent);
    EXPECT_TRUE(gate.update(0.003, 0.3 * LevelGate::decayRange, false).isSilent);
    // A quiet note: the absolute floor decides.
    gate.reset();
    EXPECT_FALSE(gate.update(0, 0, true).onset); // the first hop heard never is one
    EXPECT_TRUE(gate.update(0.01, 0.005, false).onset);
    EXPECT_FALSE(gate.update(0.002, 0.0011, false).isSilent);
    EXPECT_TRUE(gate.update(0.001, LevelGate::absoluteFloor, false).isSilent);
}

TEST(LevelGateTest, HopsOfADeepNoteAlternatingInLevelAreNoOnsets)
{
    LevelGate gate(0.02);
    gate.update(0, 0, true);
    EXPECT_TRUE(gate.update(0.3, 0.15, false).onset);
    // A period longer than a hop: every other hop holds the attack of a period, 10 dB louder.
    for (int i = 0; i < 20; ++i) {
        const double hop = i % 2 ? 0.3 : 0.095;
        EXPECT_FALSE(gate.update(hop, 0.2, false).onset) << "hop " << i;
    }
    // A strike louder than both hops before it is one.
    EXPECT_TRUE(gate.update(0.7, 0.3, false).onset);
}

TEST(LevelGateTest, LearnsTheBackgroundOnlyWhileNoNoteRings)
{
    LevelGate gate(0.02);
    // Two seconds of hum at 0.02 RMS: learned, then gated (it needs twice its level).
    for (int i = 0; i < 100; ++i)
        gate.update(0.02, 0.02, true);
    EXPECT_TRUE(gate.update(0.02, 0.02, true).isSilent);
    EXPECT_NEAR(gate.threshold(), 2 * 0.02, 1e-9);
    // A note over it holds the background where it was while it rings.
    EXPECT_TRUE(gate.update(0.2, 0.1, false).onset);
    for (int i = 0; i < 50; ++i)
        gate.update(0.1, 0.1, true);
    EXPECT_NEAR(gate.threshold(), 2 * 0.02, 1e-9);
}

} // namespace
} // namespace qv
