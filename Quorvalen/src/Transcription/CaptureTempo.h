#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <cstdint>
#include <optional>

namespace qv {

// The tempo and metre a take was played to, or that its notes were found to follow.
struct CaptureTempo {
    double bpm = 120;
    TimeSignature signature;
    std::int64_t slotsPerBeat = 1; // grid slots per beat

    // The tempos are compared as numbers, so that a tempo that is not a number equals nothing.
    friend bool operator==(const CaptureTempo&, const CaptureTempo&) = default;

    // Seconds per beat; none unless the tempo is finite and above 0.
    std::optional<double> beatSeconds() const;
};

} // namespace qv
