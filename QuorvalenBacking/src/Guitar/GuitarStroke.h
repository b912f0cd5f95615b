#pragma once

#include "QuorvalenBacking/Guitar/GuitarHit.h"

namespace qv {

/// A plain stroke: no flags, no chop.
inline GuitarHit guitarStroke(double beat, double length, double velocity, GuitarHit::Direction direction,
                              GuitarInstrument::Kind kind, GuitarVoicer::Style style)
{
    GuitarHit hit;
    hit.beat = beat;
    hit.length = length;
    hit.velocity = velocity;
    hit.direction = direction;
    hit.kind = kind;
    hit.style = style;
    return hit;
}

/// The same stroke with a flag or a chop set.
inline GuitarHit withSixth(GuitarHit hit)
{
    hit.sixth = true;
    return hit;
}

inline GuitarHit withDry(GuitarHit hit)
{
    hit.dry = true;
    return hit;
}

inline GuitarHit withChop(GuitarHit hit, double seconds)
{
    hit.chop = seconds;
    return hit;
}

} // namespace qv
