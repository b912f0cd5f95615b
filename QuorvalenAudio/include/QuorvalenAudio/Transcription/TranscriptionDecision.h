#pragma once

#include <string>

namespace qv {

/// One decision a transcription pass logs: when it happened in the take (seconds) and a
/// French verdict with the measurements behind it. A log line, not a user text.
struct TranscriptionDecision {
    double time = 0;
    std::string verdict;

    friend bool operator==(const TranscriptionDecision&, const TranscriptionDecision&) = default;
};

} // namespace qv
