#pragma once

#include <cstdint>
#include <optional>

namespace qv {

/// A stretch of a score to loop, in seconds from its start. Lives in view and player
/// state only; never stored. [any thread]
struct PlaybackRegion {
    double start = 0;
    double end = 0;

    /// The region from the earlier to the later of two times.
    static PlaybackRegion between(double a, double b);

    double duration() const { return end - start; }
    bool contains(double time) const;
    /// Where playback starts for a playhead at `time`: the time itself inside the region,
    /// else the region's start.
    double startPosition(double time) const;
    /// The region widened to whole measures within the score; none for a drag shorter than
    /// half a measure or a result shorter than one measure.
    std::optional<PlaybackRegion> snappedToMeasures(double measureLength, double scoreLength) const;

    friend bool operator==(const PlaybackRegion&, const PlaybackRegion&) = default;
};

/// The timing of looped passes: the first loop-back after `firstSpan` seconds, then one
/// every `length` seconds.
class LoopSchedule {
public:
    /// None unless both spans are greater than 0.
    static std::optional<LoopSchedule> make(double firstSpan, double length);

    double firstSpan() const { return firstSpan_; }
    double length() const { return length_; }
    /// Seconds from the start of playback to the n-th loop-back; 0 for n ≤ 0.
    double boundary(std::int64_t count) const;
    /// Passes needed to cover playback up to `time`.
    std::int64_t passCount(double time) const;

    friend bool operator==(const LoopSchedule&, const LoopSchedule&) = default;

private:
    LoopSchedule(double firstSpan, double length) : firstSpan_(firstSpan), length_(length) {}
    double firstSpan_;
    double length_;
};

} // namespace qv
