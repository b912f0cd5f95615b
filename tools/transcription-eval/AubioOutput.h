#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <string_view>
#include <vector>

namespace qv::transcriptioneval {

/// What `aubioonset` prints: one onset time in seconds a line. Each becomes a note without a
/// pitch (MIDI −1), so that it is matched in time like any note and never counts as pitch-right.
std::vector<TranscribedNote> notesOfAubioOnsets(std::string_view text);

/// What `aubionotes` prints: a note as "MIDI onset offset" on one line (seconds); lines of
/// another shape are skipped. MIDI numbers are rounded to the nearest note.
std::vector<TranscribedNote> notesOfAubioNotes(std::string_view text);

} // namespace qv::transcriptioneval
