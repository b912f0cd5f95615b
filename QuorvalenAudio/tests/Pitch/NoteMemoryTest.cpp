#include "QuorvalenAudio/Pitch/NoteMemory.h"
#include "QuorvalenAudio/Pitch/LevelGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
    // Each step: an estimate (cents above B0) and what is shown after it, none as NaN.
    struct Step {
        double cents;
        double shown;
    };
    const double none = std::nan("");
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // A settled note: one estimate away may be noise and it stays shown; a second one
        // elsewhere (a pitch falling a semitone a hop) has left it.
        {"settled note",
         {{500, none},
          {480, 480},
          {490, 490},
          {485, 485},
          {495, 490},
          {490, 490},
          {380, 490},
          {280, none},
          {180, none},
          {60, none},
          {50, 50}}},
        // A note of a few estimates that one estimate leaves was an attack sounding sharp
        // before the string settled (a slap 45 cents sharp): it is shown no longer.
        {"young note", {{45, none}, {44, 44}, {0, none}, {0.5, 0.5}, {0.2, 0.2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoteMemory memory;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto shown = memory.add(at(30.87, c.steps[i].cents));
            ASSERT_EQ(shown.has_value(), !std::isnan(c.steps[i].shown)) << "step " << i;
            if (shown) {
                EXPECT_NEAR(cents(*shown, 30.87), c.steps[i].shown, 1e-9) << "step " << i;
            }
        }
    }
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
