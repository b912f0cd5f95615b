#pragma once

#include <optional>
#include <span>

namespace qv::TranscriptionPitchDSP {

/// The pitch of a window of bass audio found by a period search in the time domain.
struct Result {
    /// Estimated fundamental in Hz, finite and above 0.
    double frequency = 0;
    /// The normalised square difference at the chosen whole lag (before refinement); 1 for a
    /// perfectly periodic window.
    float clarity = 0;
    /// The frequency lies below 1.06 times the effective lowest search frequency.
    bool isAtSearchBoundary = false;
};

/// The fundamental of `samples` (the whole span is the window) searched between
/// `minimumFrequency` and `maximumFrequency`, but never below two periods per window. The
/// normalised square difference d(τ) = 2 r(τ) / m(τ) is computed for every whole lag; its key
/// maxima above `threshold` are the candidates, and the first (shortest lag) whose value
/// exceeds `peakRatio` × the highest candidate wins, so that a better fit at twice the period
/// does not make an octave-low error. The lag is refined by a parabola through its
/// neighbours. None when the window is shorter than 64 samples, the bounds are unusable or
/// no lag qualifies. Lags never exceed half the window. [any thread]
std::optional<Result> estimate(std::span<const float> samples, double sampleRate, double minimumFrequency,
                               double maximumFrequency, float threshold, float peakRatio);

/// The lowest frequency of which two periods fit into `count` samples: sampleRate / (count / 2),
/// or +infinity when count is below 5 or the rate is not above 0. [any thread]
double lowestFrequency(int count, double sampleRate);

} // namespace qv::TranscriptionPitchDSP
