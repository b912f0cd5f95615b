#pragma once

#include <array>
#include <cstdint>

namespace qv {

class MetronomeGrid;

// One bar of clicks as the audio thread plays it: the length of a slot and, per slot,
// its click and beat group. Plain data, copied into the audio thread's commands.
struct MetronomePattern {
    // 32 beats of sixteenths.
    static constexpr int maximumSlots = 128;
    enum Click : std::int8_t { accent, beat, subdivision };

    double slotSeconds = 0; // not above 0: no clicks
    int slotCount = 1;
    std::array<Click, maximumSlots> clicks{};
    std::array<std::int8_t, maximumSlots> groups{};

    // The bar of the grid at the tempo (quarter notes per minute).
    static MetronomePattern make(const MetronomeGrid& grid, double tempo);
};

} // namespace qv
