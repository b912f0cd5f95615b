/*
 * Checks the decoder that turns onset times into whole-number positions on a grid of four per
 * beat, with a tempo for each onset. Synthetic onsets are built from known beats, so the expected
 * positions follow by multiplying by four. Later tests add a slowing tempo, uneven playing, and
 * onsets that begin before or after the origin.
 */
#include "QuorvalenModels/Notation/RhythmHMM.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using RhythmGrid::Division;
// Shared and read-only; a test that needs other settings changes its own object, as the phase test
// does with a copy.
const RhythmHMM::Configuration& standard = RhythmHMM::Configuration::standard();

// Turns beats into times: beat 1.5 with a beat of 0.5 and an origin of 2 gives 2.75.
std::vector<double> onsetsAt(const std::vector<double>& beats, double beat, double origin)
{
    std::vector<double> onsets;
    for (double b : beats) {
        onsets.push_back(origin + b * beat);
    }
    return onsets;
}

TEST(RhythmHMMTest, RefusesWhatItCannotDecode)
{
    // One onset leaves no interval to decode. The calls after it fail in turn on a zero beat, a
    // bar without positions and a NaN onset.
    EXPECT_FALSE(RhythmHMM::decode({1.0}, standard, 0.5, 0));
    EXPECT_FALSE(RhythmHMM::decode({0, 0.5}, standard, 0, 0));
    RhythmHMM::Configuration noPositions;
    noPositions.positionsPerBar = 0;
    EXPECT_FALSE(RhythmHMM::decode({0, 0.5}, noPositions, 0.5, 0));
    EXPECT_FALSE(RhythmHMM::decode({0, std::numeric_limits<double>::quiet_NaN()}, standard, 0.5, 0));
}

TEST(RhythmHMMTest, DecodesSyntheticOnsets)
{
    struct Case {
        const char* name;
        std::vector<double> beats; // onset times in beats
        std::vector<std::int64_t> positions;
        Division division;
    };
    // Positions keep counting through silence: from beat 1 to beat 13 the position goes from 4 to
    // 52, a jump of 48.
    const Case cases[] = {
        {"quarters", {0, 1, 2, 3, 4, 5}, {0, 4, 8, 12, 16, 20}, Division::quarter},
        {"straight eighths", {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, {0, 2, 4, 6, 8, 10, 12, 14}, Division::eighth},
        {"sixteenths", {0, 0.25, 0.5, 0.75, 1, 2}, {0, 1, 2, 3, 4, 8}, Division::sixteenth},
        {"three bars of rest", {0, 1, 13, 14}, {0, 4, 52, 56}, Division::quarter},
    };
    const double beat = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RhythmHMM::decode(onsetsAt(c.beats, beat, 2.0), standard, beat, 2.0);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->positions, c.positions);
        EXPECT_EQ(result->division, c.division);
        for (std::size_t i = 0; i < c.beats.size(); ++i) {
            // Returned times are measured from the origin, so the 2.0 added to the onsets must be
            // gone.
            EXPECT_NEAR(result->times[i], c.beats[i] * beat, 1e-9);
            // Tempo is relative to the given beat; 1.0 means exactly that speed.
            EXPECT_NEAR(result->tempo[i], 1.0, 1e-9);
        }
    }
}

TEST(RhythmHMMTest, FollowsATempoDriftAndHumanTiming)
{
    // Quarters that slow down by 1 % a beat, each played a little early or late.
    std::vector<double> onsets{0};
    const double jitter[] = {0.01, -0.008, 0.005, -0.012, 0.0, 0.007, -0.004, 0.009};
    for (int i = 1; i < 9; ++i) {
        // The previous onset already holds its own jitter, so that is taken off before the new one
        // is added; otherwise the errors would pile up. The first step has none to remove, and the
        // test on i also keeps the index from going below zero.
        onsets.push_back(onsets.back() + 0.5 / (1.0 - 0.01 * i) + jitter[i - 1]
                         - (i > 1 ? jitter[i - 2] : 0));
    }
    const auto result = RhythmHMM::decode(onsets, standard, 0.5, 0);
    ASSERT_TRUE(result);
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        EXPECT_EQ(result->positions[i], static_cast<std::int64_t>(4 * i));
    }
    // The last interval is played at 0.92 of the starting speed. A decoder holding the tempo at
    // 1.0 would fail here even with the right positions.
    EXPECT_LT(result->tempo.back(), 0.99);
}

TEST(RhythmHMMTest, StartAndPhase)
{
    // An onset before the origin starts at position 0; a later one starts in its bar.
    EXPECT_EQ(RhythmHMM::decode({-1.0, -0.5}, standard, 0.5, 0)->positions,
              (std::vector<std::int64_t>{0, 4}));
    // 8.75 / 0.5 is 17.5 beats, and four positions per beat make 70: the bars before the first
    // onset are counted.
    EXPECT_EQ(RhythmHMM::decode({8.75, 9.25}, standard, 0.5, 0)->positions,
              (std::vector<std::int64_t>{70, 74}));

    // An upbeat sixteenth before three quarters: held at its start phase it stays odd;
    // free to move, the first onset lands where the rest fits the downbeat best.
    const std::vector<double> onsets{0.125, 0.5, 1.0, 1.5, 2.0};
    // 0.125 is a quarter of the 0.5 beat, hence position 1.
    EXPECT_EQ(RhythmHMM::decode(onsets, standard, 0.5, 0)->positions.front(), 1);
    RhythmHMM::Configuration free = standard;
    free.decodesPhase = true;
    const auto moved = RhythmHMM::decode(onsets, free, 0.5, 0);
    ASSERT_TRUE(moved);
    // A multiple of four means the second onset lies on a beat.
    EXPECT_EQ(moved->positions[1] % 4, 0);
}

} // namespace
} // namespace qv
