#pragma once

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What a finished capture kept: the notes found while it ran and the raw material of the
// take analysis.
struct CapturedTake {
    std::vector<TranscribedNote> detected; // sorted by onset
    std::vector<float> envelope;           // RMS every 5 ms
    std::vector<float> signal;             // the decimated signal
    double signalRate = 0;                 // Hz
    bool truncated = false;                // the signal stopped being kept at its limit
    std::vector<double> detectorOnsets;    // seconds
    double duration = 0;                   // seconds
    std::int64_t onsetCount = 0;
    std::string diagnostics;   // French log lines of the pipeline
    std::string configuration;
    std::optional<std::int64_t> medianCents;
};

// Gathers the capture once the last block was fed. `detected` are every note it gave, in
// any order; `duration` the take's length in seconds. [the feeding thread]
CapturedTake collectCapture(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected,
                            double duration);

} // namespace qv
