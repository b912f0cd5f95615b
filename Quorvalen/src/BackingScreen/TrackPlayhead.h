#pragma once

#include "BackingScreen/ChartReading.h"

#include <cstdint>
#include <optional>

namespace qv {

// Where the playing backing is now, for the views that follow it; every answer is asked at
// the moment of the call. [main thread]
class TrackPlayhead {
public:
    virtual ~TrackPlayhead() = default;

    // The played bar, chart bar and beat sounding now; none unless a render plays.
    virtual std::optional<SessionPosition> position() const = 0;
    // Seconds into one pass of the loop; none unless a render plays.
    virtual std::optional<double> loopPosition() const = 0;
    // The beat (from 0) of the count-in while it runs.
    virtual std::optional<std::int64_t> countInBeat() const = 0;
    // The played bar where playback starts and which the views mark.
    virtual std::int64_t cursor() const = 0;
    // Moves the cursor to a played bar, clamped into the song; playback follows it.
    virtual void seekToBar(std::int64_t played) = 0;
};

} // namespace qv
