/*
 * Flattens a grid at one tempo into fixed-size arrays, one entry per slot.
 */
#include "Metronome/MetronomePattern.h"

#include "QuorvalenModels/Theory/MetronomeGrid.h"

#include <algorithm>

namespace qv {

MetronomePattern MetronomePattern::make(const MetronomeGrid& grid, double tempo)
{
    MetronomePattern pattern;
    pattern.slotSeconds = grid.slotDuration(tempo);
    // At least one slot, and at most the arrays' 128: a longer bar is cut there, which keeps every
    // index below in bounds.
    pattern.slotCount = std::clamp(grid.slotCount(), 1, maximumSlots);
    for (int slot = 0; slot < pattern.slotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        // The cast needs the grid's roles to be numbered as Click is: accent 0, beat 1,
        // subdivision 2.
        pattern.clicks[index] = static_cast<Click>(grid.role(slot));
        pattern.groups[index] = static_cast<std::int8_t>(grid.groupIndex(slot));
    }
    return pattern;
}

} // namespace qv
