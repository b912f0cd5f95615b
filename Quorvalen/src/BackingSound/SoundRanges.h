#pragma once

#include "QuorvalenBacking/Percussion/BackingSound.h"

namespace qv {

// The sound as the panel's knobs show it: every number a knob edits brought into that knob's
// range, and a value that is not a number replaced by the standard one. Songs and files may
// hold anything; the knobs (and the logarithm of the spread) only take their own ranges.
BackingSound soundInKnobRanges(const BackingSound& sound);

} // namespace qv
