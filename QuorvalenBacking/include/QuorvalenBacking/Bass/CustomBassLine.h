#pragma once

#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/NoteEvent.h"

#include <cstdint>
#include <vector>

namespace qv {

/// A bass line the user wrote against the chart's written bars.
struct CustomBassLine {
    struct Note {
        /// The written chart bar, numbered like an arranged bar's `source`.
        std::int64_t bar = 0;
        /// Start in beats (pulses of the bar's meter) from the bar's start.
        double beat = 0;
        double length = 1;
        /// Played as written, never folded into a register.
        std::int64_t midi = 40;
        std::uint8_t velocity = 100;

        bool operator==(const Note&) const = default;
    };

    std::vector<Note> notes{};

    bool operator==(const CustomBassLine&) const = default;

    /// The line laid out over the played bars: a bar played twice plays its notes twice. A note
    /// may ring into the next bar only where the written chart continues there. [any thread]
    static std::vector<NoteEvent> events(const std::vector<ArrangedBar>& bars, std::int64_t endTick,
                                         std::int64_t division, const std::vector<Note>& notes);
};

} // namespace qv
