#pragma once

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// What a finished capture kept: the take the analysis works on (its notes sorted by onset;
// no beat, range or strings yet, which the setup gives) and what the capture reports.
struct CapturedTake {
    TakeAnalysis::Take take;
    std::int64_t onsetCount = 0;
    std::string diagnostics; // French log lines of the pipeline
    std::string configuration;
    std::optional<std::int64_t> medianCents;
};

// Gathers the capture once the last block was fed. `detected` are every note it gave, in
// any order; `duration` the take's length in seconds. [the feeding thread]
CapturedTake collectCapture(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected,
                            double duration);

} // namespace qv
