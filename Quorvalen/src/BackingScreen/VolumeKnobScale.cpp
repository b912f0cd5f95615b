/*
 * Converts between knob positions and decibels along straight lines, clamping what lies outside
 * the range.
 */
#include "BackingScreen/VolumeKnobScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::VolumeKnobScale {

double backingPosition(double volumeDB)
{
    // Positive infinity gives 1; negative infinity and NaN give 0, so silence lands at the bottom.
    if (!std::isfinite(volumeDB))
        return volumeDB > 0 ? 1 : 0;
    return std::clamp((volumeDB + 30) / 30, 0.0, 1.0);
}

double backingDB(double position)
{
    return position <= 0 ? -std::numeric_limits<double>::infinity() : 30 * std::min(position, 1.0) - 30;
}

double bassPosition(double gainDB)
{
    return std::clamp((gainDB + 24) / 36, 0.0, 1.0);
}

double bassDB(double position)
{
    return std::clamp(position, 0.0, 1.0) * 36 - 24;
}

} // namespace qv::VolumeKnobScale
