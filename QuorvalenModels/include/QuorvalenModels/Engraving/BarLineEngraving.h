#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <optional>
#include <vector>

namespace qv {

/// Horizontal room opened by bar lines and by time signatures drawn inside a line.
/// [any thread]
namespace BarLineEngraving {

/// Points opened by every bar line crossed.
inline constexpr double barRoom = 24;
/// Beyond this many measures a line of equal measures opens no more room per bar.
inline constexpr double maximumMeasures = 10000;

/// Room of a signature drawn inside a line: its digits 22 points high plus 10.
double signatureRoom(const TimeSignature& signature);

/// The bar lines and signature changes of a line whose measures may differ.
struct LineMeasures {
    struct Change {
        double time = 0;
        TimeSignature signature;
        friend bool operator==(const Change&, const Change&) = default;
    };

    /// The end of each measure of the line, seconds from its start; values above 1e-9.
    std::vector<double> bars;
    /// Signature changes at measures inside the line (not at its first), in measure order.
    std::vector<Change> changes;

    /// Extra x before `t`: 24 per bar reached (within 1e-9) plus the room of every change
    /// reached; 0 at or before the line start.
    double padding(double t) const;
    /// Total room of the changes standing at `t` (within 1e-9).
    double changeWidth(double t) const;

    friend bool operator==(const LineMeasures&, const LineMeasures&) = default;
};

/// Extra x before `t` on a line of equal measures: 24 per bar line reached. A measure that
/// is absent, not positive or not finite opens nothing. Beyond 10 000 measures the room
/// stays at that of 10 000, so x keeps growing with time.
double uniformPadding(std::optional<double> measure, double t);

} // namespace BarLineEngraving

} // namespace qv
