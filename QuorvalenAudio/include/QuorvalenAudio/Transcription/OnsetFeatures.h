#pragma once

#include <span>
#include <vector>

/// What the onset network reads of a take: every 10 ms, 40 log band energies from 30 Hz to
/// 3.5 kHz relative to the take's loudness, and their 40 positive rises from the frame
/// before. No state; every operation may run on any thread.
namespace qv::OnsetFeatures {

inline constexpr int bandCount = 40;
inline constexpr int featureCount = 2 * bandCount;
inline constexpr double frameSeconds = 0.01;
inline constexpr double lowestEdgeHz = 30.0;
inline constexpr double highestEdgeHz = 3500.0;
inline constexpr double targetRate = 8000.0;
/// The spectrum every frame is read from.
inline constexpr int fftSize = 512;

struct Signal {
    std::vector<float> samples;
    double sampleRate = 0;
};

/// One bin of a band and its triangular weight.
struct BandBin {
    int bin = 0;
    float weight = 0;
};
using Band = std::vector<BandBin>;

/// frameCount × featureCount values, frame after frame: the 40 band values, then their rises.
struct Features {
    std::vector<float> values;
    int frameCount = 0;
};

/// Box means over runs of round(rate / 8000) samples, leftovers dropped; a take whose factor
/// is below 2 comes back unchanged.
Signal decimate(std::span<const float> samples, double sampleRate);

/// 40 triangular bands on a logarithmic scale over the bins 1 … fftSize / 2 − 1 of a
/// spectrum at `sampleRate`; a band too narrow to hold a bin gets the bin nearest its centre.
std::vector<Band> filterBank(int fftSize, double sampleRate);

/// The features of a take; empty when it is shorter than one frame or no FFT plan can be made.
Features compute(std::span<const float> samples, double sampleRate);

/// Training targets, one per frame: 1 at the frame of each onset, 0.6 beside it, 0.25 two
/// frames away (the largest where onsets overlap).
std::vector<float> targets(std::span<const double> onsetTimes, int frameCount);

} // namespace qv::OnsetFeatures
