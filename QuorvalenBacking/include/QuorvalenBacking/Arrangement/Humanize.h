#pragma once

namespace qv {

/// How much the arrangement is played like a band rather than a grid.
struct Humanize {
    /// How far guitar events follow the drummer's timing; 0 is not at all.
    double followDrummer = 0;
    /// The bass locks to the drummer's kicks and feel.
    bool bassist = false;

    bool operator==(const Humanize&) const = default;
};

} // namespace qv
