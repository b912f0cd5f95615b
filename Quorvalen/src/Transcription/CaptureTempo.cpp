/*
 * Converts beats per minute to seconds per beat: 120 gives 0.5.
 */
#include "Transcription/CaptureTempo.h"

#include <cmath>

namespace qv {

std::optional<double> CaptureTempo::beatSeconds() const
{
    if (!std::isfinite(bpm) || !(bpm > 0))
        return std::nullopt;
    return 60 / bpm;
}

} // namespace qv
