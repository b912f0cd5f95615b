#pragma once

#include <cstdint>

namespace qv {

/// A note a transcription pass added or removed: its onset (seconds) and MIDI note.
struct TimedNote {
    double time = 0;
    std::int64_t midi = 0;
};

/// An onset a transcription pass moved, from and to (seconds).
struct MovedOnset {
    double from = 0;
    double to = 0;
};

} // namespace qv
