/*
 * Groups a reading by the size of its deviation but keeps the sign, so -6 is close and still reads
 * as low.
 */
#include "Tuner/TuneStatus.h"

#include <cstdlib>

namespace qv {

TuneStatus TuneStatus::classify(std::optional<int> note, int cents)
{
    if (!note)
        return {};
    const int size = std::abs(cents);
    if (size <= inTuneCents)
        return {Kind::tuned, cents};
    return {size >= 21 ? Kind::far : Kind::close, cents};
}

} // namespace qv
