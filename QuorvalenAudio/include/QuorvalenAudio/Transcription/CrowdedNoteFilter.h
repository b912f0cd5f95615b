#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <vector>

/// Thins notes of low confidence that the next note follows much sooner than notes usually
/// follow each other in the take. Pure functions. [any thread]
namespace qv::CrowdedNoteFilter {

inline constexpr double standardCrowdingRatio = 0.42;
inline constexpr float standardConfidenceCeiling = 0.7f;
/// Fewer notes than this give no usual spacing to judge by.
inline constexpr std::size_t fewestNotes = 8;

struct Result {
    std::vector<TranscribedNote> notes;
    std::int64_t removed = 0;
};

/// Removes every note but the last whose next note starts less than `crowdingRatio` × the
/// median positive interval after it and whose confidence is below `confidenceCeiling`;
/// the notes are taken in the order given.
Result filter(const std::vector<TranscribedNote>& notes, float confidenceCeiling = standardConfidenceCeiling,
              double crowdingRatio = standardCrowdingRatio);

} // namespace qv::CrowdedNoteFilter
