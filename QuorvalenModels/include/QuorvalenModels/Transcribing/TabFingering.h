#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace qv {

/// Strings and frets for a whole passage: the cheapest fingering under a cost of hand
/// movement, fret height, high-neck playing, open strings and broken links. [any thread]
namespace TabFingering {

struct Weights {
    double handMovement = 1.0;    ///< per fret of shift beyond the span
    int handSpan = 3;             ///< frets covered without moving
    double fretHeight = 0.1;      ///< per fret number of a fretted note
    double highNeckPenalty = 2.0; ///< extra for a fret above the threshold
    int highNeckThreshold = 12;   ///< highest fret without the penalty
    double openStringPenalty = 0.8;
    double linkedStringChange =
        100.0; ///< a string change, or a slide to or from an open string, between linked notes

    /// The weights every caller uses.
    static const Weights& standard();
};

struct Result {
    /// One per note; absent for rests and unplayable notes.
    std::vector<std::optional<TabPosition>> positions;
    /// Notes that are not rests and have no playable position, ascending.
    std::vector<std::size_t> unplayableIndices;
};

/// A note's stored position, then a pinned one, is its only choice when it sounds the note
/// within `maxFret`; others are ignored.
Result assign(const std::vector<TranscribedNote>& notes, const Tuning& tuning, int maxFret,
              const Weights& weights, const std::map<std::size_t, TabPosition>& pinned);

/// (string, fret) for every string that reaches `midiNote` with a fret 0…maxFret, in string order.
std::vector<TabPosition> fretPositions(const Tuning& tuning, std::int64_t midiNote, int maxFret);

/// True when `position` is on one of `openNotes`' strings and sounds `midiNote`.
bool sounds(const TabPosition& position, std::int64_t midiNote, const std::vector<int>& openNotes);

/// Repairs stored positions that do not sound their note on `tuning` (frets 0…24), with
/// every correct position pinned; notes without a position keep none. Grace notes with a
/// wrong position lose it (a shift slide to them becomes a slide).
std::vector<TranscribedNote> refitPositions(const std::vector<TranscribedNote>& notes, const Tuning& tuning);

/// As `refitPositions`, and notes without a position get one as well.
std::vector<TranscribedNote> completePositions(const std::vector<TranscribedNote>& notes,
                                               const Tuning& tuning);

} // namespace TabFingering

} // namespace qv
