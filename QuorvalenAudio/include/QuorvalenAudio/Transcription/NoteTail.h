#pragma once

#include "QuorvalenModels/Score/TranscribedNote.h"

#include <span>
#include <vector>

namespace qv::NoteTail {

/// The envelope holds one RMS value per block of this length.
inline constexpr double envelopeBlockSeconds = 0.005;
/// The peak of the last note is looked for this long after its onset.
inline constexpr double peakWindowSeconds = 0.05;
/// The note lasts while the envelope stays above this level below that peak.
inline constexpr double releaseFloorDecibels = -40;

struct Result {
    std::vector<TranscribedNote> notes;
    bool changed = false;
};

/// Lengthens the last note of a finished take to where the envelope falls for good below
/// the release floor under its peak, never past `endTime`. A note is never shortened; a
/// rest, a note outside the envelope or an envelope without a peak leave the notes as they
/// are. [any thread]
Result extendLastNote(std::vector<TranscribedNote> notes, std::span<const float> envelope, double endTime);

} // namespace qv::NoteTail
