#pragma once

#include <cstdint>

namespace qv {

/// One timed note of the bass line or the count-in, in arrangement ticks from tick 0.
struct NoteEvent {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    std::int64_t midi = 0;
    std::uint8_t velocity = 0;

    bool operator==(const NoteEvent&) const = default;
};

} // namespace qv
