#pragma once

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace qv {

struct StaffMetrics;

/// The spacing map of one engraved line: a monotone, piecewise-linear mapping from a time
/// in the line (seconds from its start) to a spaced time. Short values get relatively more
/// room than long ones, and notes with an accidental or a grace note get extra room in
/// front of them. An absent map means spaced time equals time. [any thread]
struct EngravingSpacing {
    /// Event times, strictly increasing, whole microseconds.
    std::vector<double> times;
    /// The spaced position of each time; starts at 0 and never decreases.
    std::vector<double> spaced;

    /// The spaced time of `t`: slope 1 before the first point, the last segment's slope
    /// after the last one, identity for fewer than two points. Allocates nothing.
    double spacedPosition(double t) const;

    /// Builds the map of a line from its event times (any order, duplicates allowed), the
    /// extra room keyed by onset (spaced seconds), the line end and the seconds per
    /// quarter note: each gap takes √(gap × quarter), so a quarter keeps its length.
    static EngravingSpacing build(const std::vector<double>& events,
                                  const std::map<double, double>& extraRoom, double end,
                                  double secondsPerQuarter);

    /// Room in front of notes that carry an accidental (more after a slide) or a grace
    /// note: 100 points become one spaced second. `notes` are written (raised by the
    /// tuning transposition) and in time order, `bars` the line's bar times.
    static std::map<double, double> extraRoom(const std::vector<TranscribedNote>& notes,
                                              const std::vector<double>& bars, const KeySignature& key,
                                              const std::unordered_map<Uuid, SpelledPitch>& spellings,
                                              const StaffMetrics& metrics);

    friend bool operator==(const EngravingSpacing&, const EngravingSpacing&) = default;
};

/// The spaced time of `t` through an optional map.
double spacedTime(const EngravingSpacing* spacing, double t);

} // namespace qv
