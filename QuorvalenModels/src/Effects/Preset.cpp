/*
 * Gives the current time for a preset, rounded down to a whole microsecond.
 */
#include "QuorvalenModels/Effects/Preset.h"

#include <chrono>

namespace qv {

Timestamp presetTimestampNow()
{
    using namespace std::chrono;
    return Timestamp(
        duration_cast<Timestamp::duration>(floor<microseconds>(system_clock::now().time_since_epoch())));
}

} // namespace qv
