#pragma once

#include <cstdint>

namespace qv {

/// One note of a rendered bass line, timed in seconds from the song start (the end of the
/// count-in).
struct BassNoteTime {
    double start = 0;
    double end = 0;
    std::int64_t midi = 0;
    /// The arranged bar the note belongs to.
    std::int64_t played = 0;

    bool operator==(const BassNoteTime&) const = default;
};

} // namespace qv
