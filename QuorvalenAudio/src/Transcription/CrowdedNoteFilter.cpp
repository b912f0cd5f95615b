/*
 * Drops notes of low confidence that another follows too closely, meaning within crowdingRatio
 * times the take's usual gap, the upper middle of its positive onset intervals.
 */
#include "QuorvalenAudio/Transcription/CrowdedNoteFilter.h"

#include <algorithm>

namespace qv::CrowdedNoteFilter {

Result filter(const std::vector<TranscribedNote>& notes, float confidenceCeiling, double crowdingRatio)
{
    Result result{notes, 0};
    if (notes.size() < fewestNotes)
        return result;
    std::vector<double> intervals;
    for (std::size_t k = 1; k < notes.size(); ++k) {
        const double interval = notes[k].onset() - notes[k - 1].onset();
        if (interval > 0)
            intervals.push_back(interval);
    }
    if (intervals.empty())
        return result;
    std::sort(intervals.begin(), intervals.end());
    const double threshold = crowdingRatio * intervals[intervals.size() / 2];
    result.notes.clear();
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // Gaps are taken in the input list, so a dropped note still crowds the one before it. The
        // last note has no successor and always stays.
        const bool crowded = k + 1 < notes.size() && notes[k + 1].onset() - notes[k].onset() < threshold
                             && notes[k].confidence() < confidenceCeiling;
        if (crowded)
            ++result.removed;
        else
            result.notes.push_back(notes[k]);
    }
    return result;
}

} // namespace qv::CrowdedNoteFilter
