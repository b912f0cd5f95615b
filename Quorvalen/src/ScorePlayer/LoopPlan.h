#pragma once

#include <cstdint>

namespace qv {

// The timing of a looping playback. Pass 0 runs from the start time to `end` and lasts
// `firstSpan`; every later pass repeats `start`…`end`. Times are seconds since the start
// time was heard. [any thread]
struct LoopTiming {
    double startOffset = 0; // score time at which playback began
    double start = 0;
    double end = 0;
    double firstSpan = 0;

    double span() const { return end - start; }
    bool repeats() const { return firstSpan > 0 && span() > 0; }
    // Seconds after the start at which pass k begins.
    double passOffset(std::int64_t pass) const;
    // Passes that begin before `elapsed` seconds: 1 up to the first span, then one more
    // every span.
    std::int64_t passesThrough(double elapsed) const;
    // The score time heard `elapsed` seconds after the start.
    double position(double elapsed) const;
};

} // namespace qv
