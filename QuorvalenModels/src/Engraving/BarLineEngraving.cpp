/*
 * Works out the horizontal room that bar lines and time signature changes take on a line, as a sum
 * that grows with time. LineMeasures handles lines with listed bars, uniformPadding lines whose
 * measures are all equally long.
 */
#include "QuorvalenModels/Engraving/BarLineEngraving.h"

#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <cmath>

namespace qv::BarLineEngraving {

double signatureRoom(const TimeSignature& signature)
{
    return TimeSignatureSign::width(signature.beats(), signature.unit(), 22).width + 10;
}

double LineMeasures::padding(double t) const
{
    if (t <= 0) {
        return 0;
    }
    // The small tolerance counts a bar at t itself despite rounding.
    const double reach = t + 1e-9;
    double room = 0;
    for (double bar : bars) {
        if (bar <= reach) {
            room += barRoom;
        }
    }
    for (const Change& change : changes) {
        if (change.time <= reach) {
            room += signatureRoom(change.signature);
        }
    }
    return room;
}

// Room of the changes at t alone, where padding sums those up to t.
double LineMeasures::changeWidth(double t) const
{
    double width = 0;
    for (const Change& change : changes) {
        if (std::abs(change.time - t) < 1e-9) {
            width += signatureRoom(change.signature);
        }
    }
    return width;
}

double uniformPadding(std::optional<double> measure, double t)
{
    if (!measure || !(*measure > 0) || !std::isfinite(*measure) || !(t > 0)) {
        return 0;
    }
    // With measures of 2 seconds, t = 5 gives 2.5 and so two bars' room. The cap bounds the result
    // for very short measures.
    const double measures = std::min(t / *measure, maximumMeasures);
    return barRoom * std::floor(measures + 1e-9);
}

} // namespace qv::BarLineEngraving
