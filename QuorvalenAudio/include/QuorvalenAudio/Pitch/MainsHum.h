#pragma once

#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <array>
#include <complex>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// Mains hum in the input: a steady pitch on the 50 Hz or 60 Hz series heard while no note
// rings is hum, never a note; so is a steady line at a harmonic of the mains that the note
// ringing over it does not explain (its frequency is known to within the mains' tolerance and
// does not follow the note). Once found, narrow notches at that series take it out of the
// stretch heard so far and of everything analysed afterwards, so that it no longer pulls the
// note; the mains found may be given to the next analysis of the same input. Construction
// allocates; nothing else does. [one thread at a time]
class MainsHum {
public:
    static constexpr std::array<double, 2> mainsFrequencies{50.0, 60.0};
    // The notches cover the harmonics of the mains below this frequency.
    static constexpr double highestHarmonic = 500.0;
    static constexpr double notchQ = 30.0;
    // How far from a harmonic of the mains an estimate may lie and still be hum, in cents.
    static constexpr double toleranceCents = 20.0;
    // How periodic hum is at least, and how long it holds before the notches are set.
    static constexpr float leastClarity = 0.5f;
    static constexpr double confirmSeconds = 0.25;

    // The lines: the first harmonics of each mains are followed sample by sample, each through
    // four smoothing stages of `lineSeconds` (a band of about ±1.5 Hz), beside two probes
    // `probeOffset` Hz to either side. A harmonic is a line when it is at least
    // `lineContrast` times as strong as both probes, at least `leastLineLevel` (amplitude, full
    // scale 1), and its phase holds (the phasors of the last `lineHops` hops add up to at least
    // `leastCoherence` of their lengths); a harmonic that lies within `clearanceHz` of a partial
    // of the note is left out. Lines at `confirmLineHops` hops in a row are hum.
    static constexpr int lineHarmonics = 3;
    static constexpr double lineSeconds = 0.05;
    static constexpr double probeOffset = 4.0;
    static constexpr double lineContrast = 3.0;
    static constexpr double leastLineLevel = 0.001;
    static constexpr double leastCoherence = 0.9;
    static constexpr double clearanceHz = 8.0;
    static constexpr std::size_t lineHops = 6;
    static constexpr int confirmLineHops = 3;

    // A harmonic a partial of the note lies near (`nearestPartialHz` to `clearanceHz` away) is
    // told from that partial by how each moves: seen through the followed phasor hop by hop,
    // hum stands still while the partial turns at its distance from the harmonic and decays.
    // Three phasors a lag apart (about a radian of the partial's turn, at most `longestLag`
    // hops) fit that sum exactly; the standing part is the hum. It is a line when its phase
    // holds over `lineHops` hops and its level too (the least at least `steadyLevel` of the
    // greatest: what the attack leaves there, or a glide, fades or wanders), and it is at
    // least `leastLineLevel` and at least `nearContrast` times the turning part.
    static constexpr double nearestPartialHz = 0.7;
    static constexpr std::size_t longestLag = 12;
    static constexpr double steadyLevel = 0.85;
    static constexpr double nearContrast = 0.5;
    // A phasor that moves over a hop by less than `stillShare` of what the partial alone would
    // move it (the partial lying at least `nearestPartialHz` away) holds too little of the
    // partial for the fit: it is taken as all standing part.
    static constexpr double stillShare = 0.25;
    // How much of the input is kept, in seconds, to be taken through the notches once found.
    static constexpr double keptSeconds = 1.0;

    MainsHum(double sampleRate, int hopFrames, std::optional<double> knownMains = std::nullopt);

    // One hop's estimate, whether a note rings and the note held (Hz, if any): whether the
    // estimate is hum (on the series while no note rings, or on the series of the mains found
    // unless the note held lies there too). Sets the notches once the mains is found, either
    // way.
    bool isHum(const std::optional<PitchDSP::Result>& estimate, bool isNoteRinging,
               std::optional<double> heldNote) noexcept;
    // The mains found, if any.
    std::optional<double> mains() const noexcept;
    // The mains whose series (its first three harmonics, within `toleranceCents`) holds the
    // frequency, if any.
    static std::optional<double> seriesOf(double frequency) noexcept;
    // One sample through the notches (unchanged until the mains is found). QV_REALTIME
    float filter(float sample) noexcept;
    // Clears the notches' history, the lines followed and the input kept; the mains found stays.
    void clearHistory() noexcept;
    // In the hop the mains is found under a ringing note: the latest `into.size()` samples (at
    // most `keptSeconds`) as the notches give them when they had heard all the input kept, so
    // that the analysis need not wait for them to ring in. False, leaving `into` as it is, when
    // the mains was found from hum heard alone or given at construction.
    bool latestFiltered(std::span<float> into) const noexcept;

private:
    // A second-order notch in double precision: at 50 Hz its poles lie too close to the unit
    // circle for single precision.
    struct Notch {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
        double process(double x) noexcept;
        std::complex<double> response(double w) const noexcept;
    };
    // A harmonic of a mains: the input turned down by it, summed between smoothing steps.
    struct Line {
        std::complex<double> turn{1, 0}, step{1, 0};
        std::complex<double> sum{};
    };
    // One frequency followed at or beside a harmonic: its line's sums turned on by the offset
    // (`step` per smoothing step), then smoothed.
    struct Probe {
        std::complex<double> turn{1, 0}, step{1, 0};
        std::array<std::complex<double>, 4> stages{};
    };
    // How many samples each smoothing step takes the mean of (a hop holds a whole number).
    static constexpr int followFrames = 16;
    static constexpr std::size_t largestNotchCount = 10;
    static constexpr std::size_t probesPerLine = 3; // below, at, above the harmonic
    static constexpr std::size_t lineCount = mainsFrequencies.size() * lineHarmonics;

    void setNotches(double mains) noexcept;
    void follow(double sample) noexcept;
    // Whether no partial of the note lies within `clearanceHz` of `harmonic`.
    static bool isClear(double harmonic, std::optional<double> note) noexcept;
    bool hearsLine(std::size_t mainsIndex, std::optional<double> note) noexcept;
    // The standing part of a line a partial lies `partialHz` from, none when the phasors
    // followed do not fit a standing and a turning part.
    std::optional<std::complex<double>> standingPart(std::size_t line, double partialHz) const noexcept;
    // Whether the line's phasor barely moved over the last hop, for a partial `partialHz` from it.
    bool isStandingStill(std::size_t line, double partialHz) const noexcept;
    const std::complex<double>& phasorAgo(std::size_t line, std::size_t hops) const noexcept;
    // Takes the input kept through the notches just set, oldest first, in place.
    void filterKept() noexcept;

    double sampleRate_;
    int confirmHops_;
    int heardHops_ = 0;
    double heardMains_ = 0;
    std::array<Notch, largestNotchCount> notches_{};
    std::size_t notchCount_ = 0;
    double mains_ = 0;

    double smoothing_;
    int sinceSmoothed_ = 0;
    double hopSeconds_;
    std::array<Line, lineCount> lines_{};
    std::array<Probe, lineCount * probesPerLine> probes_{};
    // The phasor at each harmonic, hop by hop, newest at `nextHop_ - 1`.
    static constexpr std::size_t historyHops = 2 * longestLag + 1;
    std::array<std::array<std::complex<double>, historyHops>, lineCount> lineHistory_{};
    // The standing part of each line near a partial, hop by hop, as `lineHistory_`; zero for a
    // hop it was not found.
    std::array<std::array<std::complex<double>, lineHops>, lineCount> standingHistory_{};
    std::size_t nextHop_ = 0;
    std::size_t heardLineHops_ = 0;
    std::array<int, mainsFrequencies.size()> lineRuns_{};
    // The input until the mains is found (then through the notches), newest at `nextKept_ - 1`.
    std::vector<float> kept_;
    std::size_t nextKept_ = 0;
    bool isKeptFiltered_ = false;
};

} // namespace qv
