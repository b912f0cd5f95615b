#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <algorithm>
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

/// `notes` and `added` sorted by onset, every note that lasts past the next onset cut to end there.
inline std::vector<TranscribedNote> joined(std::vector<TranscribedNote> notes, const std::vector<TranscribedNote>& added)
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
