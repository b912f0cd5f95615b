#pragma once

#include "QuorvalenAudio/Transcription/TakeEvaluation.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

// The two evaluations and the neck check they share.
namespace qv::TakeEvaluation {

/// How a detected note's place on the neck compares with a reference note's.
struct NeckCheck {
    bool stringRight = false;
    bool fretRight = false; // only with the string right
};

/// None when the reference note names no open string, or the note at `index` has no position
/// whose string indexes `openStrings`: then neither string nor fret is checked.
std::optional<NeckCheck> checkOnNeck(std::size_t index,
                                     const std::vector<std::optional<TabPosition>>& positions,
                                     const std::vector<std::int64_t>& openStrings,
                                     const ReferenceScore::Note& note);

Result evaluateTimed(const std::vector<TranscribedNote>& detected,
                     const std::vector<std::optional<TabPosition>>& positions,
                     const std::vector<std::int64_t>& openStrings,
                     const ReferenceScore::Reference& reference);

Result evaluateAligned(const std::vector<TranscribedNote>& detected,
                       const std::vector<std::optional<TabPosition>>& positions,
                       const std::vector<std::int64_t>& openStrings,
                       const ReferenceScore::Reference& reference,
                       const std::unordered_map<Uuid, double>& times, std::optional<double> beat);

} // namespace qv::TakeEvaluation
