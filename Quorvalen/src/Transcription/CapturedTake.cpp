#include "Transcription/CapturedTake.h"

#include <algorithm>

namespace qv {

CapturedTake collectCapture(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected, double duration)
{
    std::stable_sort(detected.begin(), detected.end(),
                     [](const TranscribedNote& a, const TranscribedNote& b) { return a.onset() < b.onset(); });
    CapturedTake take;
    take.detected = std::move(detected);
    take.envelope = pipeline.envelope();
    take.signal = pipeline.decimatedSignal();
    take.signalRate = pipeline.decimatedRate();
    take.truncated = pipeline.decimatedSignalTruncated();
    for (const OnsetDSP::Onset& onset : pipeline.detectedOnsets())
        take.detectorOnsets.push_back(onset.time);
    take.duration = duration;
    take.onsetCount = pipeline.onsetCount();
    take.diagnostics = pipeline.diagnostics();
    take.configuration = pipeline.configurationDescription();
    take.medianCents = pipeline.medianCents();
    return take;
}

} // namespace qv
