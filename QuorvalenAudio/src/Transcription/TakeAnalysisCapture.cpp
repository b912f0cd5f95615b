/*
 * Bundles the detected notes, the duration and the pipeline's envelope, decimated signal and onset
 * times into one Take, along with the truncation flag that makes gaps() leave the notes as they
 * are.
 */
#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

namespace qv::TakeAnalysis {

Take capturedTake(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected, double duration)
{
    Take take;
    take.detected = std::move(detected);
    take.envelope = pipeline.envelope();
    take.signal = pipeline.decimatedSignal();
    take.sampleRate = pipeline.decimatedRate();
    take.truncated = pipeline.decimatedSignalTruncated();
    take.duration = duration;
    for (const auto& onset : pipeline.detectedOnsets())
        take.detectorOnsets.push_back(onset.time);
    return take;
}

} // namespace qv::TakeAnalysis
