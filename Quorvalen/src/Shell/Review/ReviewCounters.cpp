/*
 * Updates the playback count at each call, even after the request was made, then tests flag and
 * thresholds.
 */
#include "Shell/Review/ReviewCounters.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <limits>

namespace qv {

namespace {

constexpr std::int64_t minimumLaunches = 3;
constexpr std::int64_t minimumScaleReads = 8;

} // namespace

bool registerScaleRead(DefaultsStore& defaults)
{
    const std::int64_t previous = defaults.integer("Quorvalen.scaleReadCount").value_or(0);
    // The count stays at the largest value, since adding one there would overflow.
    const std::int64_t count = previous == std::numeric_limits<std::int64_t>::max() ? previous : previous + 1;
    defaults.setInteger("Quorvalen.scaleReadCount", count);
    if (defaults.boolReading("Quorvalen.hasRequestedReview"))
        return false;
    const std::int64_t launches = defaults.integer("Quorvalen.launchCount").value_or(0);
    // Both must hold: an eighth playback in launch 2 answers false, a ninth in launch 3 true.
    if (launches < minimumLaunches || count < minimumScaleReads)
        return false;
    defaults.setBoolean("Quorvalen.hasRequestedReview", true);
    return true;
}

} // namespace qv
