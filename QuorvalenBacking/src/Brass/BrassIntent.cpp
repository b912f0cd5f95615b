/*
 * Gives the loudness factor of an intent; only building depends on the position in the bar.
 */
#include "QuorvalenBacking/Brass/BrassIntent.h"

#include <algorithm>

namespace qv {

double levelFactor(BrassIntent intent, double position, double span)
{
    switch (intent) {
    case BrassIntent::calm:
        return 0.86;
    case BrassIntent::groove:
        return 1.0;
    case BrassIntent::singing:
        return 0.88;
    case BrassIntent::building: {
        // With a span of 4, building grows from 0.75 at position 0 to 1.1 at 3.5, then holds; a
        // span below 1.5 uses the position directly.
        const double progress = span - 0.5 >= 1 ? position / (span - 0.5) : position;
        return 0.75 + 0.35 * std::min(progress, 1.0);
    }
    case BrassIntent::shout:
        return 1.12;
    }
    return 1.0;
}

} // namespace qv
