#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qv {

// The user's corrections of transcribed notes, keyed by note identifier. They apply alike
// to transcribed notes and to the notes the user added.
struct NoteCorrections {
    using PinnedPositions = std::unordered_map<Uuid, TabPosition>;
    using PitchOverrides = std::unordered_map<Uuid, std::int64_t>;
    using Removed = std::unordered_set<Uuid>;
    using MutedOverrides = std::unordered_map<Uuid, bool>;
    using LinkOverrides = std::unordered_map<Uuid, NoteLink>;

    PinnedPositions pinnedPositions;
    PitchOverrides pitchOverrides;
    Removed removed;
    MutedOverrides mutedOverrides;
    LinkOverrides linkOverrides;
    std::vector<TranscribedNote> added;
};

// The notes as the user corrected them: the added notes joined to `notes`, the removed
// ones left out, pitch, mute flag, link and position replaced where chosen, sorted by onset
// (stably, so that notes at one time keep their order). A note whose pitch the user chose
// loses its measured deviation in cents and its string and fret, which belonged to the
// played pitch, unless the user pinned a position for it. [any thread]
std::vector<TranscribedNote> applyCorrections(const std::vector<TranscribedNote>& notes,
                                              const NoteCorrections& corrections);

} // namespace qv
