/*
 * Checks how a drum take's time-keeping hand is recognised and how the hand chosen in BackingSound
 * rewrites the take. takeOf builds the takes, playsRide classifies them and applyingHand returns a
 * changed copy, leaving its input for the next case.
 */
#include "QuorvalenBacking/Drums/DrumHandChoice.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

DrumPerformance takeOf(std::vector<DrumHit> hits)
{
    DrumPerformance take;
    take.hits = std::move(hits);
    // The pedal and the count beyond the loop are set so that a test can see them dropped when the
    // hats move.
    take.pedal = HiHatPedal({}, 480);
    take.beyondLoop = 3;
    return take;
}

TEST(DrumHandChoiceTest, CountsTheTimeKeepingHand)
{
    // Ride and bell count against open and closed hats; pedal hits count for neither, so one ride
    // outweighs two of them.
    const struct {
        std::vector<DrumVoice> voices;
        bool ride;
    } cases[] = {
        {{DrumVoice::ride, DrumVoice::rideBell, DrumVoice::hatClosed}, true},
        {{DrumVoice::ride, DrumVoice::hatOpen}, false}, // a tie is a hi-hat take
        {{DrumVoice::ride, DrumVoice::hatPedal, DrumVoice::hatPedal}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        std::vector<DrumHit> hits;
        for (const DrumVoice voice : c.voices)
            hits.push_back(DrumHit::struck(0, 0, voice, 100));
        EXPECT_EQ(playsRide(takeOf(hits)), c.ride);
    }
}

TEST(DrumHandChoiceTest, MovesTheHiHatsToTheChosenHand)
{
    DrumHit open = DrumHit::struck(0, 46, DrumVoice::hatOpen, 90);
    // Choked by the pedal hit at tick 240; a ride or tom in its place must lose the choke.
    open.chokeTick = 240;
    const DrumPerformance take = takeOf({open, DrumHit::struck(240, 44, DrumVoice::hatPedal, 60),
                                         DrumHit::struck(480, 42, DrumVoice::hatClosed, 80),
                                         DrumHit::struck(480, 36, DrumVoice::kick, 100)});
    BackingSound sound;
    EXPECT_EQ(applyingHand(take, sound), take); // no hand chosen
    EXPECT_EQ(applyingHand(take, sound).pedal, take.pedal);
    sound.hand = DrumHand::hiHat;
    EXPECT_EQ(applyingHand(take, sound).hits, take.hits); // already the take's own hand

    sound.hand = DrumHand::ride;
    const DrumPerformance rideTake = applyingHand(take, sound);
    ASSERT_EQ(rideTake.hits.size(), 4u);
    // Hits 0 and 2 are the hats played by hand; the pedal hit between them keeps its voice.
    for (const std::size_t i : {0u, 2u}) {
        EXPECT_EQ(rideTake.hits[i].voice, DrumVoice::ride);
        EXPECT_EQ(rideTake.hits[i].note, 51);
        EXPECT_FALSE(rideTake.hits[i].chokeTick);
    }
    EXPECT_EQ(rideTake.hits[1].voice, DrumVoice::hatPedal);
    EXPECT_EQ(rideTake.hits[0].velocity, 90);
    EXPECT_FALSE(rideTake.pedal);
    EXPECT_EQ(rideTake.beyondLoop, 0);
    EXPECT_TRUE(playsRide(rideTake));

    sound.hand = DrumHand::tom;
    const DrumPerformance tomTake = applyingHand(take, sound);
    EXPECT_EQ(tomTake.hits[2].voice, DrumVoice::tomFloor);
    EXPECT_EQ(tomTake.hits[2].note, 43);
}

} // namespace
} // namespace qv
