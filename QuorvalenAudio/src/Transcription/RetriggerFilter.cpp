/*
 * Thins out quick repeats of one pitch. It takes half the median interval between onsets as the
 * threshold, then drops a note that repeats the last kept pitch and is followed by another note
 * sooner than that. Lists of fewer than eight notes, or without a positive interval, come back
 * unchanged.
 */
#include "QuorvalenAudio/Transcription/RetriggerFilter.h"

#include "Transcription/NoteListRules.h"

namespace qv::RetriggerFilter {

namespace {

constexpr std::size_t fewestNotes = 8;
constexpr double closeShare = 0.5; // of the median interval

} // namespace

Result filter(const std::vector<TranscribedNote>& notes)
{
    Result result{notes, 0};
    if (notes.size() < fewestNotes)
        return result;
    std::vector<double> intervals;
    for (std::size_t k = 1; k < notes.size(); ++k) {
        // Notes that start together give an interval of 0, which would pull the median down.
        if (const double interval = notes[k].onset() - notes[k - 1].onset(); interval > 0)
            intervals.push_back(interval);
    }
    if (intervals.empty())
        return result;
    const double threshold = closeShare * NoteListRules::upperMedian(std::move(intervals));
    result.notes.clear();
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // The distance tested is to the following note in the input, so the last note always
        // stays. With a median of 0.5 s the threshold is 0.25 s, and a repeat with the next onset
        // 0.1 s later is dropped.
        const bool retrigger = !result.notes.empty() && result.notes.back().midiNote() == notes[k].midiNote()
                               && k + 1 < notes.size() && threshold > notes[k + 1].onset() - notes[k].onset();
        if (retrigger)
            ++result.removed;
        else
            result.notes.push_back(notes[k]);
    }
    return result;
}

} // namespace qv::RetriggerFilter
