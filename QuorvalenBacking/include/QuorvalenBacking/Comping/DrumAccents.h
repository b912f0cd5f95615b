#pragma once

#include "QuorvalenBacking/Drums/DrumHit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// Where the drums of one bar put their kicks, snares and cymbals on a fine grid, so that the
/// comping can lean on them.
struct DrumAccents {
    /// Grid steps per pulse: 2 or 4.
    int steps = 4;
    int pulses = 4;
    /// One flag per grid step (`steps` × `pulses`).
    std::vector<bool> kick{};
    /// Snares and cross-sticks of velocity 50 or more; softer ones are ghost notes.
    std::vector<bool> snare{};
    /// Closed, half-open and open hi-hats, rides and ride bells.
    std::vector<bool> cymbal{};
    /// The drums play a fill in this bar.
    bool fill = false;

    bool operator==(const DrumAccents&) const = default;

    /// The accents of the hits that fall within three tenths of a step of the grid; crashes,
    /// toms and the hi-hat pedal never count. [any thread]
    static DrumAccents make(std::span<const DrumHit> hits, std::int64_t start, double ticksPerPulse,
                            int pulses, int steps, bool fill, double swing);

    /// 2 when the groove is swung or the tempo is 92 or more, else 4. [any thread]
    static int stepsPerPulse(bool swung, double tempo);

    struct StepPlace {
        int pulse = 0;
        /// Pulses from the bar start.
        double position = 0;
    };
    /// With 2 steps per pulse an odd step lies `swing` after its pulse. [any thread]
    static StepPlace stepPosition(int step, int steps, double swing);

    struct NearStep {
        int step = 0;
        double distance = 0;
    };
    /// The grid step nearest to `position` (the lower one on a tie); none on an empty grid.
    std::optional<NearStep> nearestStep(double position, double swing) const;

    int stepCount() const { return steps * pulses; }
};

} // namespace qv
