#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace qv {

/// Operations over a score's note line that look at neighbouring notes. [any thread]

/// The dynamic in force at each note, walking the notes by onset from mf; all absent when
/// no note carries a mark.
std::vector<std::optional<Dynamic>> effectiveDynamics(const std::vector<TranscribedNote>& notes);

/// Drops marks that repeat the one already in force, in list order.
std::vector<TranscribedNote> removingRepeatedDynamics(const std::vector<TranscribedNote>& notes);

/// The grace note of `note` as a sounding note just before it; none for a rest or a note
/// without a grace note.
std::optional<TranscribedNote> playedGraceNote(const TranscribedNote& note, double secondsPerBeat);

/// True when note `index` is linked to a different, sounding note before it.
bool isLinkedToPrevious(std::size_t index, const std::vector<TranscribedNote>& notes);
std::set<std::size_t> linkedNoteIndices(const std::vector<TranscribedNote>& notes);

/// A stable sort by onset: notes with equal onsets keep their order.
void sortNotesByOnset(std::vector<TranscribedNote>& notes);

} // namespace qv
