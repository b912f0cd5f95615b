#pragma once

#include <optional>

namespace qv::TakeTracker {

/// One frame of a take's profile, measured every hop (10 ms) in time order.
struct Frame {
    double time = 0;            // seconds, the centre of the analysis window
    double level = -180;        // RMS level of the window in dB, at least −180
    std::optional<double> midi; // fractional MIDI pitch; none without a trusted pitch
    float clarity = 0;          // clarity of the pitch estimate; 0 without a pitch
    float flux = 0;             // normalised positive spectral flux of the band
    float bandEnergy = 0;       // summed magnitude of the band (400 to 4000 Hz)
};

} // namespace qv::TakeTracker
