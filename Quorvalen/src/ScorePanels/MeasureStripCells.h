#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Notation/TimeSignature.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The numbered measure cells above one line of the editor: each starts 6 points before its
// measure and ends 8 points before the next one, and is never narrower than 12. [main thread]
struct MeasureStripCell {
    std::int64_t measure = 1;
    double x = 0;
    double width = 0;
    bool selected = false;
    friend bool operator==(const MeasureStripCell&, const MeasureStripCell&) = default;

    static constexpr double height = 14;

    static std::vector<MeasureStripCell> cells(MeasureRange range,
                                               const std::function<double(std::int64_t)>& x,
                                               const std::optional<MeasureRange>& selected);
    // The index of the cell under `x`; the later cell wins where cells overlap.
    static std::optional<std::size_t> cellAt(const std::vector<MeasureStripCell>& cells, double x);
    // The menu's signature that carries the check mark at a measure in `inForce`: equal
    // beats, unit and grouping.
    static std::optional<std::size_t> checkedSignature(const TimeSignature& inForce);
};

} // namespace qv
