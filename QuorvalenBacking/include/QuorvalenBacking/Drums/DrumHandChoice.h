#pragma once

#include "QuorvalenBacking/Drums/DrumPerformance.h"

namespace qv {

struct BackingSound;

/// The take keeps time on the ride: more ride and ride-bell hits than closed, half-open and
/// open hi-hats (a tie counts as the hi-hat; pedal hits are not counted).
bool playsRide(const DrumPerformance& take);

/// The take with its time-keeping hits moved to the hand the settings choose: every hit freed
/// of its choke, re-sorted and the hi-hats choked again over the loop; the ending, the pedal
/// hits and the meter stay. Unchanged when no hand is chosen or the take already plays it.
/// The meter's pulse divisor must not be 0.
DrumPerformance applyingHand(const DrumPerformance& take, const BackingSound& sound);

} // namespace qv
