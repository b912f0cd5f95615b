#pragma once

#include <optional>
#include <vector>

namespace qv {

// What the board's scale depends on: the natural width of each shown pedal (none while it has
// not been laid out yet), whether the board shows the user's board with its stages or one
// category, whether it is the compact form of the Amp page's dock, and the board's width.
struct BoardScaleInput {
    std::vector<std::optional<double>> pedalWidths;
    bool boardMode = false;
    bool compact = false;
    double boardWidth = 1000;
};

// The factor stompboxes and stage blocks are drawn at so that the board fits its width: one row
// when that keeps them at half size or more, otherwise two rows of at most 0.7. The compact form
// stays within 0.3...0.5 and the window's category view at full size. [any thread]
double boardScale(const BoardScaleInput& input);

} // namespace qv
