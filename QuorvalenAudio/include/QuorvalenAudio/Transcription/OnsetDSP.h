#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv::Dsp {
class RealFFT;
}

namespace qv {

/// Streaming onset detector: a normalised spectral flux over a frequency band once per hop,
/// picked at the centre of a short history when it is a local maximum that clears an
/// adaptive median threshold, follows an energy rise, keeps a minimum spacing and lies above
/// adaptive silence and noise floors. Not for concurrent use: one caller at a time.
class OnsetDSP {
public:
    struct Onset {
        /// Seconds from the first sample fed since creation or reset: the frame's centre.
        double time = 0;
        /// The frame's normalised flux.
        float strength = 0;

        friend bool operator==(const Onset&, const Onset&) = default;
    };

    /// A beat grid near whose lines the peak test is relaxed; active when `period` > 0.
    struct Grid {
        double period = 0;
        double tolerance = 0;
        float thresholdScale = 1;
        float gridEnergyRise = 1;
        std::int64_t localMaximumHalfWidth = 0;
        /// Time of one grid line.
        double offset = 0;

        friend bool operator==(const Grid&, const Grid&) = default;
    };

    struct Configuration {
        std::int64_t fftSize = 1024;
        std::int64_t hopSize = 256;
        std::int64_t medianWindow = 17;
        float thresholdMultiplier = 1.6f;
        float thresholdDelta = 0.06f;
        double minimumInterOnsetInterval = 0.06;
        double bandLowHz = 400;
        double bandHighHz = 4000;
        float silenceFloorRatio = 0.02f;
        float absoluteSilenceFloor = 0.02f;
        float noiseFloorMultiplier = 20.0f;
        float peakFloorRatio = 0.07f;
        float minimumSilenceFloor = 0.0005f;
        float noiseFloorRise = 1.01f;
        float noiseFloorIgnoreBelow = 0.000001f;
        std::optional<Grid> grid{};
        float energyRiseRatio = 1.3f;

        /// Every default.
        static const Configuration standard;
    };

    static constexpr std::size_t onsetRingCapacity = 64;

    /// None when the rate is not finite and above 0, when fftSize is not a power of two of
    /// at least 64, hopSize does not divide it, medianWindow is not odd and at least 3, the
    /// band is empty or maps to no bins, or the FFT plan cannot be made.
    static std::unique_ptr<OnsetDSP> create(const Configuration& configuration, double sampleRate);
    ~OnsetDSP();
    OnsetDSP(const OnsetDSP&) = delete;
    OnsetDSP& operator=(const OnsetDSP&) = delete;

    /// Analyses every frame the block completes; frames fall on each multiple of hopSize
    /// samples from fftSize on, whatever the block sizes. Allocation-free. [capture thread]
    void process(std::span<const float> samples);
    /// The pending onsets, oldest first; the ring is emptied.
    std::vector<Onset> drainOnsets();
    /// Appends the pending onsets, oldest first, and returns how many. Allocation-free when
    /// `into` has room. [capture thread]
    std::size_t drainOnsets(std::vector<Onset>& into);
    /// Back to the state after creation; configuration, window and plan kept.
    void reset();

    float lastFlux() const { return lastFlux_; }
    float lastThreshold() const { return lastThreshold_; }
    std::int64_t droppedOnsets() const { return droppedOnsets_; }
    float lowestNoiseFloor() const { return lowestNoiseFloor_; }
    float highestBandEnergy() const { return highestBandEnergy_; }
    std::int64_t pendingOnsetCount() const { return onsetCount_; }
    const Configuration& configuration() const { return configuration_; }
    double sampleRate() const { return sampleRate_; }
    /// Band bins: binLow up to but excluding binHigh.
    std::int64_t binLow() const { return binLow_; }
    std::int64_t binHigh() const { return binHigh_; }

private:
    OnsetDSP(const Configuration& configuration, double sampleRate, std::int64_t binLow, std::int64_t binHigh,
             std::unique_ptr<Dsp::RealFFT> fft);
    void analyseFrame();
    float novelty(float flux, float energy);
    void peakTest();
    float median(std::span<const float> values, std::size_t count);
    void pushOnset(Onset onset);
    std::size_t historyIndex(std::int64_t offsetFromOldest) const;

    float lastFlux_ = 0;
    float lastThreshold_ = 0;
    std::int64_t droppedOnsets_ = 0;
    Configuration configuration_;
    double sampleRate_;
    std::int64_t fftSize_;
    std::int64_t halfSize_;
    std::int64_t hopSize_;
    std::int64_t binLow_;
    std::int64_t binHigh_;
    float magnitudeScale_;
    float peakDecay_;
    std::unique_ptr<Dsp::RealFFT> fft_;
    std::vector<float> slide_;
    std::vector<float> windowed_;
    std::vector<float> hann_;
    std::vector<float> magnitude_;
    std::vector<float> previousMagnitude_;
    std::vector<float> fluxHistory_;
    std::vector<float> energyHistory_;
    std::vector<double> timeHistory_;
    std::vector<float> medianScratch_;
    std::array<Onset, onsetRingCapacity> onsetRing_{};
    std::int64_t pendingInHop_ = 0;
    std::int64_t totalSamples_ = 0;
    std::int64_t historyCount_ = 0;
    std::int64_t historyHead_ = 0;
    bool hasPreviousMagnitude_ = false;
    double lastOnsetTime_;
    float runningPeakMagnitude_ = 0;
    float noiseFloor_;
    float lowestNoiseFloor_;
    float highestBandEnergy_ = 0;
    std::int64_t onsetHead_ = 0;
    std::int64_t onsetTail_ = 0;
    std::int64_t onsetCount_ = 0;
};

} // namespace qv
