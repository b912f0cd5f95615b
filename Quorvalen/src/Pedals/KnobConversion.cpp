/*
 * Converts both ways between a processor parameter and the value its knob shows, each switch
 * undoing the other except for the rounding of whole numbers.
 */
#include "Pedals/KnobConversion.h"

#include <cmath>

namespace qv {

float KnobConversion::displayed(float parameter) const
{
    switch (kind) {
    case Kind::milliseconds:
        return parameter * 1000.0f;
    case Kind::affine:
        return offset + span * parameter;
    case Kind::plain:
    case Kind::wholeNumber:
        break;
    }
    return parameter;
}

float KnobConversion::parameter(float displayed) const
{
    switch (kind) {
    case Kind::milliseconds:
        return displayed / 1000.0f;
    case Kind::affine:
        // Needs a nonzero span; with offset 10 and span 2, a displayed 14 gives 2.
        return (displayed - offset) / span;
    case Kind::wholeNumber:
        return std::round(displayed);
    case Kind::plain:
        break;
    }
    return displayed;
}

} // namespace qv
