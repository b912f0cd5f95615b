/*
 * Finds note onsets in a stream of samples from sudden rises in the spectrum. process slides
 * samples through a frame of fftSize_ and calls analyseFrame at each full hop; that turns the
 * frame into one novelty value and stores it with its energy and time in histories of medianWindow
 * entries. peakTest then judges the entry in the middle of the history, so an onset is reported
 * half a window of hops late. Accepted onsets wait in a fixed ring until drainOnsets takes them.
 */
#include "QuorvalenAudio/Transcription/OnsetDSP.h"

#include "QuorvalenAudio/Dsp/RealFFT.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qv {

namespace {

constexpr float largestFloat = std::numeric_limits<float>::max();
constexpr float silentEnergy = 1e-9f;

bool isPowerOfTwo(std::int64_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

bool isUsable(const OnsetDSP::Configuration& c)
{
    // An odd median window gives peakTest a centre frame with equal numbers of frames on both
    // sides.
    return c.fftSize >= 64 && isPowerOfTwo(c.fftSize) && c.hopSize > 0 && c.hopSize <= c.fftSize
           && c.fftSize % c.hopSize == 0 && c.medianWindow >= 3 && c.medianWindow % 2 == 1 && c.bandLowHz >= 0
           && c.bandHighHz > c.bandLowHz;
}

// Sorts the first `count` values in place (a handful at most: no allocation).
void insertionSort(std::span<float> values, std::size_t count)
{
    for (std::size_t i = 1; i < count; ++i) {
        const float value = values[i];
        std::size_t j = i;
        for (; j > 0 && values[j - 1] > value; --j) {
            values[j] = values[j - 1];
        }
        values[j] = value;
    }
}

} // namespace

const OnsetDSP::Configuration OnsetDSP::Configuration::standard{};

// Returns null for settings that cannot work, including a band that holds no bins at this sample
// rate.
std::unique_ptr<OnsetDSP> OnsetDSP::create(const Configuration& configuration, double sampleRate)
{
    if (!std::isfinite(sampleRate) || !(sampleRate > 0) || !isUsable(configuration)) {
        return nullptr;
    }
    const std::int64_t halfSize = configuration.fftSize / 2;
    const double binWidth = sampleRate / static_cast<double>(configuration.fftSize);
    const double low = std::floor(configuration.bandLowHz / binWidth);
    const double high = std::ceil(configuration.bandHighHz / binWidth);
    // An infinite upper limit is accepted and becomes the last bin below, whereas an infinite
    // lower limit or a NaN cannot be converted to a bin number.
    if (std::isnan(low) || std::isnan(high) || !std::isfinite(low)) {
        return nullptr;
    }
    // Bin 0, the constant part of the signal, is kept out, and binHigh is exclusive in
    // analyseFrame. At 48000 Hz with 1024 points a bin is 46.875 Hz wide, so a band from 80 to
    // 5000 Hz gives 1 and 107, and bins 1 to 106 are summed.
    const auto binLow =
        static_cast<std::int64_t>(std::max(1.0, std::min(low, static_cast<double>(halfSize))));
    const auto binHigh = static_cast<std::int64_t>(std::min(static_cast<double>(halfSize - 1), high));
    if (binLow >= binHigh) {
        return nullptr;
    }
    auto fft = Dsp::RealFFT::create(static_cast<int>(configuration.fftSize));
    if (!fft) {
        return nullptr;
    }
    return std::unique_ptr<OnsetDSP>(
        new OnsetDSP(configuration, sampleRate, binLow, binHigh, std::move(fft)));
}

// peakDecay_ is applied once per hop and lets the running peak fall by a factor of e in two
// seconds, whatever the hop size: 480 samples at 48000 Hz give exp(-0.005), about 0.995.
OnsetDSP::OnsetDSP(const Configuration& configuration, double sampleRate, std::int64_t binLow,
                   std::int64_t binHigh, std::unique_ptr<Dsp::RealFFT> fft)
    : configuration_(configuration), sampleRate_(sampleRate), fftSize_(configuration.fftSize),
      halfSize_(configuration.fftSize / 2), hopSize_(configuration.hopSize), binLow_(binLow),
      binHigh_(binHigh),
      // The transform gives the plain DFT sum, so one division by the frame length gives |X_k| / N.
      magnitudeScale_(1.0f / static_cast<float>(configuration.fftSize)),
      peakDecay_(
          static_cast<float>(std::exp(-static_cast<double>(configuration.hopSize) / (2 * sampleRate)))),
      fft_(std::move(fft)), slide_(static_cast<std::size_t>(fftSize_)),
      windowed_(static_cast<std::size_t>(fftSize_)), hann_(static_cast<std::size_t>(fftSize_)),
      magnitude_(static_cast<std::size_t>(halfSize_)),
      previousMagnitude_(static_cast<std::size_t>(halfSize_)),
      fluxHistory_(static_cast<std::size_t>(configuration.medianWindow)),
      energyHistory_(static_cast<std::size_t>(configuration.medianWindow)),
      timeHistory_(static_cast<std::size_t>(configuration.medianWindow)),
      medianScratch_(static_cast<std::size_t>(configuration.medianWindow))
{
    for (std::size_t n = 0; n < hann_.size(); ++n) {
        hann_[n] = static_cast<float>(
            0.5
            * (1 - std::cos(2 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(fftSize_))));
    }
    reset();
}

// Defined here, where RealFFT is a complete type, as the unique_ptr needs that to delete it.
OnsetDSP::~OnsetDSP() = default;

void OnsetDSP::reset()
{
    lastFlux_ = 0;
    lastThreshold_ = 0;
    droppedOnsets_ = 0;
    std::fill(slide_.begin(), slide_.end(), 0.0f);
    std::fill(previousMagnitude_.begin(), previousMagnitude_.end(), 0.0f);
    std::fill(fluxHistory_.begin(), fluxHistory_.end(), 0.0f);
    std::fill(energyHistory_.begin(), energyHistory_.end(), 0.0f);
    std::fill(timeHistory_.begin(), timeHistory_.end(), 0.0);
    pendingInHop_ = 0;
    totalSamples_ = 0;
    historyCount_ = 0;
    historyHead_ = 0;
    hasPreviousMagnitude_ = false;
    // Minus infinity lets the first onset pass the minimum interval whatever its time.
    lastOnsetTime_ = -std::numeric_limits<double>::infinity();
    runningPeakMagnitude_ = 0;
    // The largest float marks a noise floor not yet measured; analyseFrame replaces it with the
    // first energy that counts.
    noiseFloor_ = largestFloat;
    lowestNoiseFloor_ = largestFloat;
    highestBandEnergy_ = 0;
    onsetHead_ = 0;
    onsetTail_ = 0;
    onsetCount_ = 0;
}

// Cuts the input at hop boundaries, so the frames do not depend on how the caller splits the
// stream.
void OnsetDSP::process(std::span<const float> samples)
{
    while (!samples.empty()) {
        const auto chunk = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(samples.size()), hopSize_ - pendingInHop_));
        std::move(slide_.begin() + static_cast<std::ptrdiff_t>(chunk), slide_.end(), slide_.begin());
        std::copy_n(samples.begin(), chunk, slide_.end() - static_cast<std::ptrdiff_t>(chunk));
        samples = samples.subspan(chunk);
        pendingInHop_ += static_cast<std::int64_t>(chunk);
        totalSamples_ += static_cast<std::int64_t>(chunk);
        if (pendingInHop_ == hopSize_) {
            pendingInHop_ = 0;
            // Waits until the frame holds real samples only, not the zeros from reset: with 1024
            // points and a hop of 256, the first frame comes at sample 1024 and the next at 1280.
            if (totalSamples_ >= fftSize_) {
                analyseFrame();
            }
        }
    }
}

void OnsetDSP::analyseFrame()
{
    for (std::size_t n = 0; n < windowed_.size(); ++n) {
        windowed_[n] = slide_[n] * hann_[n];
    }
    fft_->magnitudes(windowed_, magnitude_, magnitudeScale_);
    // The first frame has nothing to be compared with; its whole spectrum would count as a rise.
    if (!hasPreviousMagnitude_) {
        std::copy(magnitude_.begin(), magnitude_.end(), previousMagnitude_.begin());
        hasPreviousMagnitude_ = true;
        return;
    }
    float flux = 0;
    float energy = 0;
    for (auto k = static_cast<std::size_t>(binLow_); k < static_cast<std::size_t>(binHigh_); ++k) {
        // Only bins that grow add to the flux, so a decaying note does not look like an onset.
        flux += std::max(0.0f, magnitude_[k] - previousMagnitude_[k]);
        energy += magnitude_[k];
    }
    std::copy(magnitude_.begin(), magnitude_.end(), previousMagnitude_.begin());
    runningPeakMagnitude_ = std::max(runningPeakMagnitude_ * peakDecay_, energy);
    highestBandEnergy_ = std::max(highestBandEnergy_, energy);
    if (energy >= configuration_.noiseFloorIgnoreBelow) {
        // The floor drops at once to a quieter frame but climbs by at most the rise factor per
        // frame: with a factor of 1.01, a floor of 2.0 and an energy of 5 give 2.02. Frames below
        // noiseFloorIgnoreBelow leave it unchanged.
        noiseFloor_ = noiseFloor_ == largestFloat
                          ? energy
                          : std::min(energy, noiseFloor_ * configuration_.noiseFloorRise);
        lowestNoiseFloor_ = std::min(lowestNoiseFloor_, noiseFloor_);
    }
    // Has to follow the updates above, since novelty reads the noise floor, the running peak and
    // the highest energy with this frame included.
    lastFlux_ = novelty(flux, energy);
    const auto head = static_cast<std::size_t>(historyHead_);
    fluxHistory_[head] = lastFlux_;
    energyHistory_[head] = energy;
    // The time is that of the frame's centre, not its end: after 4800 samples at 48000 Hz with
    // 1024 points, 4288 / 48000, about 0.089 s.
    timeHistory_[head] = static_cast<double>(totalSamples_ - fftSize_ / 2) / sampleRate_;
    historyHead_ = (historyHead_ + 1) % configuration_.medianWindow;
    historyCount_ = std::min(configuration_.medianWindow, historyCount_ + 1);
    if (historyCount_ == configuration_.medianWindow) {
        peakTest();
    }
}

// Dividing by the energy makes the value depend on the relative change and not on the level.
// Frames judged silent give 0, as the division would magnify their noise.
float OnsetDSP::novelty(float flux, float energy)
{
    const Configuration& c = configuration_;
    // A floor still at its initial value makes the product infinite: the absolute cap rules.
    const float floor = std::min(std::max({c.minimumSilenceFloor, noiseFloor_ * c.noiseFloorMultiplier,
                                           highestBandEnergy_ * c.peakFloorRatio}),
                                 c.absoluteSilenceFloor);
    // Written as a negated test so that a NaN energy also counts as silence.
    if (!(energy >= floor && energy >= runningPeakMagnitude_ * c.silenceFloorRatio
          && energy > silentEnergy)) {
        return 0;
    }
    const float value = flux / energy;
    return std::isfinite(value) ? value : 0.0f;
}

// When the history is full, historyHead_ points at the oldest entry, so offset 0 is the oldest and
// w - 1 the newest. With w = 7 and the head at 5, offset 3 is index 1.
std::size_t OnsetDSP::historyIndex(std::int64_t offsetFromOldest) const
{
    const std::int64_t w = configuration_.medianWindow;
    return static_cast<std::size_t>(((historyHead_ + offsetFromOldest) % w + w) % w);
}

// Overwrites medianScratch_, which peakTest also uses for the earlier energies; that result must
// be read out before this is called.
float OnsetDSP::median(std::span<const float> values, std::size_t count)
{
    std::copy_n(values.begin(), count, medianScratch_.begin());
    insertionSort(medianScratch_, count);
    return medianScratch_[count / 2];
}

void OnsetDSP::peakTest()
{
    const Configuration& c = configuration_;
    const std::int64_t half = c.medianWindow / 2;
    const std::size_t centre = historyIndex(half);
    const float candidate = fluxHistory_[centre];
    const float energy = energyHistory_[centre];
    const double time = timeHistory_[centre];

    // The energy before the candidate is the median of the older half of the window, so one odd
    // frame hardly moves it.
    for (std::int64_t i = 0; i < half; ++i) {
        medianScratch_[static_cast<std::size_t>(i)] = energyHistory_[historyIndex(i)];
    }
    insertionSort(medianScratch_, static_cast<std::size_t>(half));
    const float previousEnergy = medianScratch_[static_cast<std::size_t>(half / 2)];

    std::int64_t width = half;
    bool onGrid = false;
    if (c.grid && c.grid->period > 0) {
        // Distance to the nearest grid line on either side. With a period of 0.5, an offset of 0.1
        // and a time of 1.58, u is 0.48 and the distance 0.02.
        double u = std::fmod(time - c.grid->offset, c.grid->period);
        if (u < 0) {
            u += c.grid->period;
        }
        onGrid = std::min(u, c.grid->period - u) <= c.grid->tolerance;
        // A candidate on the grid has to beat fewer neighbours, but only if its energy has clearly
        // risen too. A width of 0 skips the comparison altogether.
        if (onGrid && energy > c.grid->gridEnergyRise * previousEnergy) {
            width = std::clamp<std::int64_t>(c.grid->localMaximumHalfWidth, 0, half);
        }
    }
    for (std::int64_t offset = -width; offset <= width; ++offset) {
        // An equal neighbour rules the candidate out as well, so a run of zeros yields no peak.
        if (offset != 0 && fluxHistory_[historyIndex(half + offset)] >= candidate) {
            return;
        }
    }
    // The threshold follows the whole window, candidate included: a median of 0.1 with a
    // multiplier of 1.5 and a delta of 0.05 gives 0.2.
    float threshold = median(fluxHistory_, fluxHistory_.size()) * c.thresholdMultiplier + c.thresholdDelta;
    if (onGrid) {
        threshold *= c.grid->thresholdScale;
    }
    lastThreshold_ = threshold;
    if (candidate > threshold && energy > previousEnergy * c.energyRiseRatio
        && time - lastOnsetTime_ >= c.minimumInterOnsetInterval) {
        lastOnsetTime_ = time;
        pushOnset({time, candidate});
    }
}

void OnsetDSP::pushOnset(Onset onset)
{
    constexpr auto capacity = static_cast<std::int64_t>(onsetRingCapacity);
    // A full ring gives up its oldest onset and counts the loss, so the latest ones are kept.
    if (onsetCount_ == capacity) {
        onsetTail_ = (onsetTail_ + 1) % capacity;
        --onsetCount_;
        ++droppedOnsets_;
    }
    onsetRing_[static_cast<std::size_t>(onsetHead_)] = onset;
    onsetHead_ = (onsetHead_ + 1) % capacity;
    ++onsetCount_;
}

// Appends the onsets oldest first. The count is kept apart because equal head and tail can mean a
// full ring as well as an empty one.
std::size_t OnsetDSP::drainOnsets(std::vector<Onset>& into)
{
    constexpr auto capacity = static_cast<std::int64_t>(onsetRingCapacity);
    const auto count = static_cast<std::size_t>(onsetCount_);
    for (std::int64_t i = 0; i < onsetCount_; ++i) {
        into.push_back(onsetRing_[static_cast<std::size_t>((onsetTail_ + i) % capacity)]);
    }
    onsetTail_ = onsetHead_;
    onsetCount_ = 0;
    return count;
}

std::vector<OnsetDSP::Onset> OnsetDSP::drainOnsets()
{
    std::vector<Onset> onsets;
    onsets.reserve(static_cast<std::size_t>(onsetCount_));
    drainOnsets(onsets);
    return onsets;
}

} // namespace qv
