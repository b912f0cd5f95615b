#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// Refines one window's estimate of a note's frequency: the frequency whose harmonics, with
// whatever amplitudes and phases fit best, hold the most of the tapered window (a weighted
// least-squares fit). A period match over one window wanders by a cent or more in noise; the
// fit uses how each harmonic's phase runs across the whole window, and, fitting the harmonics
// together, is not pulled by a neighbour's side lobes, though B0's lie under three bins apart
// in a 4096-sample window at 48 kHz. Meant for a note's first windows, before phases can be
// compared across a longer stretch; the longer the window, the finer the fit (its error falls
// with the length to the power 1.5). Construction allocates; refine never does.
// [one thread at a time]
class HarmonicFit {
public:
    static constexpr std::size_t harmonicCount = 8;
    // Harmonics above this frequency are left out: they carry the string's inharmonicity.
    static constexpr double highestHarmonic = 1500.0;
    // How far the fit may move an estimate; a best fit further away is no refinement of it.
    static constexpr double searchCents = 15.0;

    HarmonicFit(double sampleRate, int longestWindowFrames);

    // The best-fitting frequency near `estimate` (Hz) for a window of at most
    // `longestWindowFrames` samples, oldest first; none when the fit has no peak within
    // `searchCents`.
    std::optional<double> refine(std::span<const float> window, double estimate) noexcept;

private:
    // The part of the tapered window's energy that `harmonics` harmonics of `frequency` hold.
    double fittedEnergy(double frequency, std::size_t harmonics) const noexcept;
    // The taper's sum of cos(θ n) over the window, n counted from its middle.
    double taperCosineSum(double theta) const noexcept;

    double sampleRate_;
    std::vector<double> tapered_; // the window being fitted, tapered
    std::size_t size_ = 0;        // …and its length
};

} // namespace qv
