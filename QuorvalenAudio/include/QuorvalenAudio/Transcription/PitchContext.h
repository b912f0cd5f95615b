#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <vector>

/// Moves a doubtful note (low confidence, or cents far from the take's usual tuning) to a
/// neighbouring pitch the take plays much more often. Pure functions. [any thread]
namespace qv::PitchContext {

struct Configuration {
    std::int64_t maximumDistance = 2; // semitones searched up and down (at least 1)
    std::int64_t frequencyRatio = 4;  // times as often as the note's own pitch a replacement occurs
    float confidenceFraction = 0.95f; // of the median confidence below which a note is doubtful
    std::int64_t centsDeviation = 15; // cents from the median beyond which a note is doubtful

    static const Configuration& standard();
};

struct Result {
    std::vector<TranscribedNote> notes; // in the input order
    std::int64_t reseated = 0;
};

Result apply(const std::vector<TranscribedNote>& notes,
             const Configuration& configuration = Configuration::standard());

} // namespace qv::PitchContext
