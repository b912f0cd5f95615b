/*
 * Gives out one shared, unchanging set of default measures for staves and one for tablature, each
 * built on its first use.
 */
#include "QuorvalenModels/Engraving/StaffMetrics.h"

namespace qv {

const StaffMetrics& StaffMetrics::standard()
{
    static const StaffMetrics metrics;
    return metrics;
}

const TabMetrics& TabMetrics::standard()
{
    static const TabMetrics metrics;
    return metrics;
}

} // namespace qv
