/*
 * Gathers a take into one value: the detected notes, sorted by onset, go through TakeAnalysis, and
 * the pipeline's own readings are set beside the result.
 */
#include "Transcription/CapturedTake.h"

#include <algorithm>

namespace qv {

CapturedTake collectCapture(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected,
                            double duration)
{
    // Stable, so notes with equal onsets keep the order they came in.
    std::stable_sort(
        detected.begin(), detected.end(),
        [](const TranscribedNote& a, const TranscribedNote& b) { return a.onset() < b.onset(); });
    CapturedTake capture;
    capture.take = TakeAnalysis::capturedTake(pipeline, std::move(detected), duration);
    capture.onsetCount = pipeline.onsetCount();
    capture.diagnostics = pipeline.diagnostics();
    capture.configuration = pipeline.configurationDescription();
    capture.medianCents = pipeline.medianCents();
    return capture;
}

} // namespace qv
