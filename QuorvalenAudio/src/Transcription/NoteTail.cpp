/*
 * Lengthens the last note up to the last envelope block that is still louder than a floor set
 * relative to the note's own peak, and never shortens it. Block 0 of the envelope must start at
 * time 0, on the same axis as the onsets.
 */
#include "QuorvalenAudio/Transcription/NoteTail.h"

#include <algorithm>
#include <cmath>

namespace qv::NoteTail {

Result extendLastNote(std::vector<TranscribedNote> notes, std::span<const float> envelope, double endTime)
{
    Result result{std::move(notes), false};
    if (result.notes.empty() || result.notes.back().isRest() || envelope.empty()) {
        return result;
    }
    const TranscribedNote& last = result.notes.back();
    const double onset = last.onset();
    if (!std::isfinite(onset) || onset < 0
        || onset / envelopeBlockSeconds >= static_cast<double>(envelope.size())) {
        return result;
    }
    const auto first = static_cast<std::size_t>(onset / envelopeBlockSeconds);
    const auto peakBlocks =
        static_cast<std::size_t>(std::llround(peakWindowSeconds / envelopeBlockSeconds)) + 1;
    const auto peakEnd = std::min(envelope.size(), first + peakBlocks);
    const float peak = *std::max_element(envelope.begin() + static_cast<std::ptrdiff_t>(first),
                                         envelope.begin() + static_cast<std::ptrdiff_t>(peakEnd));
    if (!(peak > 0)) {
        return result;
    }
    // The floor follows the peak just after the onset: -40 dB would put it at a hundredth of that
    // peak.
    const auto floor = static_cast<float>(std::pow(10.0, releaseFloorDecibels / 20)) * peak;
    std::size_t end = first;
    // Searching from the end means a dip in the middle does not cut the note.
    for (std::size_t block = envelope.size(); block-- > first;) {
        if (envelope[block] > floor) {
            end = block;
            break;
        }
    }
    // `end + 1` includes the whole of the last loud block.
    const double duration = std::min(endTime, static_cast<double>(end + 1) * envelopeBlockSeconds) - onset;
    if (duration > last.duration()) {
        result.notes.back() = last.withDuration(duration);
        result.changed = true;
    }
    return result;
}

} // namespace qv::NoteTail
