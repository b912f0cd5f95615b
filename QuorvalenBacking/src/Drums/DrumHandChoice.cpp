/*
 * Swaps the hand that keeps time in a take, hi-hat or ride, for the one a backing sound asks for.
 * The take's own hand is judged by counting hits, and a sound with no preference or the same hand
 * gets the take back unchanged. Otherwise the timekeeping hits are rebuilt on one target voice,
 * and the chokes are worked out afresh from the new voices.
 */
#include "QuorvalenBacking/Drums/DrumHandChoice.h"

#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <algorithm>

namespace qv {

namespace {

bool isHiHatTime(DrumVoice voice)
{
    return voice == DrumVoice::hatClosed || voice == DrumVoice::hatSemi || voice == DrumVoice::hatOpen;
}

bool isRideTime(DrumVoice voice)
{
    return voice == DrumVoice::ride || voice == DrumVoice::rideBell;
}

} // namespace

bool playsRide(const DrumPerformance& take)
{
    const auto hats = std::count_if(take.hits.begin(), take.hits.end(),
                                    [](const DrumHit& h) { return isHiHatTime(h.voice); });
    const auto rides = std::count_if(take.hits.begin(), take.hits.end(),
                                     [](const DrumHit& h) { return isRideTime(h.voice); });
    // A tie, including a take with neither voice, counts as hi-hat.
    return rides > hats;
}

DrumPerformance applyingHand(const DrumPerformance& take, const BackingSound& sound)
{
    const bool ride = playsRide(take);
    const DrumHand own = ride ? DrumHand::ride : DrumHand::hiHat;
    if (!sound.hand || *sound.hand == own)
        return take;
    struct Target {
        DrumVoice voice;
        std::uint8_t note;
    };
    // Any hand other than hi-hat or ride lands on the floor tom.
    const Target target = *sound.hand == DrumHand::hiHat  ? Target{DrumVoice::hatClosed, 42}
                          : *sound.hand == DrumHand::ride ? Target{DrumVoice::ride, 51}
                                                          : Target{DrumVoice::tomFloor, 43};
    DrumPerformance out = take;
    out.hits.clear();
    for (const DrumHit& hit : take.hits) {
        // Pedal hits are not in the hi-hat test, so foot notes stay where they are.
        const bool moves = ride ? isRideTime(hit.voice) : isHiHatTime(hit.voice);
        DrumHit moved = DrumHit::struck(hit.tick, moves ? target.note : hit.note,
                                        moves ? target.voice : hit.voice, hit.velocity);
        out.hits.push_back(moved);
    }
    std::stable_sort(out.hits.begin(), out.hits.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.tick < b.tick; });
    // Two bars of 4 pulses at division 480 with pulse divisor 1 give 2 * 4 * 480 = 3840 ticks.
    const std::int64_t loopTicks = take.bars * take.meter.pulses * (take.division / take.meter.pulseDivisor);
    DrumHit::applyHiHatChokes(out.hits, loopTicks, false);
    out.unmapped.clear();
    out.beyondLoop = 0;
    out.pedal.reset();
    return out;
}

} // namespace qv
