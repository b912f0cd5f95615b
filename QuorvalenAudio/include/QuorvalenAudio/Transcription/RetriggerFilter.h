#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <vector>

/// Removes the extra note a ringing note makes when it triggers the detector again: a note at
/// the pitch of the note before it that the next note follows almost at once. [any thread]
namespace qv::RetriggerFilter {

struct Result {
    std::vector<TranscribedNote> notes;
    std::int64_t removed = 0;
};

/// `notes` in onset order.
Result filter(const std::vector<TranscribedNote>& notes);

} // namespace qv::RetriggerFilter
