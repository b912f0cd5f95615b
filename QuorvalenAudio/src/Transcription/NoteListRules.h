#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <algorithm>
#include <optional>
#include <vector>

// Rules every transcription pass follows on its note lists.
namespace qv::NoteListRules {

/// The element at index count / 2 of the values sorted ascending (the upper middle); `values`
/// must not be empty.
template <typename T> T upperMedian(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline bool startsBefore(const TranscribedNote& a, const TranscribedNote& b)
{
    return a.onset() < b.onset();
}

inline void sortByOnset(std::vector<TranscribedNote>& notes)
{
    std::stable_sort(notes.begin(), notes.end(), startsBefore);
}

/// A note the engine adds: a fresh identifier, plain, with no techniques, tuplet, dynamic,
/// bend or grace.
inline TranscribedNote::Fields freshNote(double onset, double duration)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.onset = onset;
    fields.duration = duration;
    return fields;
}

/// `note` moved to `onset` with `duration`, as a changed note: it keeps its identity and drops
/// its techniques, dynamic, bend and grace.
inline TranscribedNote retimed(const TranscribedNote& note, double onset, double duration)
{
    return note.updating({.onset = onset,
                          .duration = duration,
                          .techniques = PlayingTechniques{},
                          .dynamic = std::optional<Dynamic>{},
                          .bend = std::optional<Bend>{},
                          .grace = std::optional<GraceNote>{}});
}

/// `notes` and `added` sorted by onset, every note that lasts past the next onset cut to end there.
inline std::vector<TranscribedNote> joined(std::vector<TranscribedNote> notes,
                                           const std::vector<TranscribedNote>& added)
{
    notes.insert(notes.end(), added.begin(), added.end());
    sortByOnset(notes);
    for (std::size_t k = 1; k < notes.size(); ++k) {
        const double gap = notes[k].onset() - notes[k - 1].onset();
        if (gap > 0 && gap < notes[k - 1].duration())
            notes[k - 1] = notes[k - 1].withDuration(gap);
    }
    return notes;
}

} // namespace qv::NoteListRules
