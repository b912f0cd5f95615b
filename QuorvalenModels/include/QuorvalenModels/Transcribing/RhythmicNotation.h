#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Notation/RhythmGrid.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

/// One written note or rest of a line. `time` is in seconds on the notes' clock;
/// `relativeError` is how far the played length lies from the figure, in percent.
struct NotatedEvent {
    std::optional<Uuid> noteID;
    double time = 0;
    NotatedDuration duration{RhythmicValue::quarter};
    double relativeError = 0;
    bool isRest = true;

    /// A rest exactly when there is no note id.
    NotatedEvent(std::optional<Uuid> noteID, double time, NotatedDuration duration, double relativeError = 0)
        : noteID(std::move(noteID)), time(time), duration(duration), relativeError(relativeError),
          isRest(!this->noteID)
    {
    }
    NotatedEvent(std::optional<Uuid> noteID, double time, NotatedDuration duration, double relativeError,
                 bool isRest)
        : noteID(std::move(noteID)), time(time), duration(duration), relativeError(relativeError),
          isRest(isRest)
    {
    }

    friend bool operator==(const NotatedEvent&, const NotatedEvent&) = default;
};

/// Timed notes to written figures, rests, beams and tuplet brackets. [any thread]
namespace RhythmicNotation {

struct BeamGroup {
    std::vector<Uuid> noteIDs;
    /// Beams per note: 1 for an eighth … 5 for a hundred-twenty-eighth.
    std::vector<int> beams;

    friend bool operator==(const BeamGroup&, const BeamGroup&) = default;
};

/// Events [begin, end) under one tuplet bracket.
struct TupletRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    Tuplet tuplet{3, 2};

    friend bool operator==(const TupletRun&, const TupletRun&) = default;
};

/// A figure for every note and the rests that fill the gaps, in note order; none when
/// `quarter` (seconds per quarter) is not above 0, without notes, or on the triplet grid
/// without exact durations. Onsets are taken from `onsetOverrides` when they name a note.
std::optional<std::vector<NotatedEvent>> notate(const std::vector<TranscribedNote>& notes,
                                                const std::unordered_map<Uuid, double>& onsetOverrides,
                                                RhythmGrid::Division grid, bool exactDurations,
                                                double quarter);

/// Runs of beamable notes within one beat group of the signature; beams break at rests,
/// at quarters and longer, and at group boundaries counted from `origin` (seconds).
std::vector<BeamGroup> beamGroups(const std::vector<NotatedEvent>& events, int beats, RhythmicValue unit,
                                  const std::optional<std::vector<int>>& grouping, double quarter,
                                  double origin);

/// One item of a tuplet search: the tuplet and the written length without its ratio.
struct TupletItem {
    std::optional<Tuplet> tuplet;
    double length = 0;
};

/// Runs of items with the same tuplet, closed when they fill whole groups or are
/// interrupted; runs shorter than `minimumRun` are left out.
std::vector<TupletRun> tupletRunsImpl(const std::vector<TupletItem>& items, std::size_t minimumRun);
std::vector<TupletRun> tupletRuns(const std::vector<NotatedEvent>& events);

} // namespace RhythmicNotation

} // namespace qv
