#pragma once

namespace qv {

/// One hit of a one-bar comping pattern.
struct CompHit {
    /// Pulses from the bar start.
    double beat = 0;
    /// Pulses.
    double length = 0;
    /// 0…1.
    double velocity = 0;

    bool operator==(const CompHit&) const = default;
};

} // namespace qv
