#pragma once

#include "QuorvalenModels/Score/Tempo.h"

#include <cstdint>
#include <vector>

namespace qv {

/// Converts between 1-based measure numbers and seconds for a tempo and its signature
/// changes. The start of every change is summed once, so each conversion finds its change
/// by halving. [any thread]
class MeasureMap {
public:
    /// Holds the tempo and the changes normalized against the tempo's signature.
    MeasureMap(Tempo tempo, const std::vector<SignatureChange>& changes);

    /// One change per measure (the last given wins), ascending, measures at least 2, and
    /// none equal to the signature already in force.
    static std::vector<SignatureChange> normalizeChanges(const std::vector<SignatureChange>& changes,
                                                         const TimeSignature& base);

    const Tempo& tempo() const { return tempo_; }
    const std::vector<SignatureChange>& changes() const { return changes_; }
    bool isUniform() const { return changes_.empty(); }

    const TimeSignature& signatureAt(std::int64_t measure) const;
    double timeOfMeasure(std::int64_t measure) const;
    double secondsOfMeasure(std::int64_t measure) const;
    std::int64_t measureAtTime(double time) const;
    /// Start times of measures 2, 3 … up to `time`; at most 10 000 entries.
    std::vector<double> barlineTimes(double time) const;
    /// The number of measures a passage of `duration` seconds from 0 reaches.
    std::int64_t measuresCovering(double duration) const;

private:
    /// The last change at or before `measure`; none before the first.
    std::vector<SignatureChange>::const_iterator changeAt(std::int64_t measure) const;

    Tempo tempo_;
    std::vector<SignatureChange> changes_;
    std::vector<double> changeStarts_; ///< the time of each change's first measure
};

} // namespace qv
