#include "QuorvalenAudio/Pitch/MainsHum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Hum whose fundamental is weak reads as its second or third harmonic.
constexpr int highestReadHarmonic = 3;

// The note whose partials a line must stay clear of. A block that repeats nearly as well over
// a half or a third of the period found is that higher note: hum near its partials can make
// the whole repeat only over two or three of its periods (G2 over 50 Hz hum reads G1, whose
// partials sit beside every harmonic of the mains).
double noteOf(const PitchDSP::Result& estimate)
{
    return estimate.shorterDivisor > 0 && estimate.shorterClarity >= MainsHum::leastClarity
               ? estimate.frequency * estimate.shorterDivisor
               : estimate.frequency;
}

// How far a turn found may lie from the one the note's partial makes, in radians, and how much
// it may grow or shrink over a lag, for the fit to stand.
constexpr double turnTolerance = 0.5;
constexpr double leastRatio = 0.3;
constexpr double largestRatio = 1.05;
// How far the mains strays from its nominal frequency, in hertz: the hum beside a partial
// turns no faster than that (times the harmonic's number) over the hops its phase is judged.
constexpr double mainsDriftHz = 0.2;

} // namespace

double MainsHum::Notch::process(double x) noexcept
{
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

std::complex<double> MainsHum::Notch::response(double w) const noexcept
{
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

MainsHum::MainsHum(double sampleRate, int hopFrames, std::optional<double> knownMains)
    : sampleRate_(sampleRate),
      confirmHops_(static_cast<int>(std::ceil(confirmSeconds * sampleRate / hopFrames))),
      smoothing_(1.0 - std::exp(-static_cast<double>(followFrames) / (lineSeconds * sampleRate))),
      hopSeconds_(hopFrames / sampleRate),
      kept_(static_cast<std::size_t>(std::ceil(keptSeconds * sampleRate)), 0.0f)
{
    for (std::size_t m = 0; m < mainsFrequencies.size(); ++m)
        for (int j = 1; j <= lineHarmonics; ++j) {
            const std::size_t line = m * lineHarmonics + static_cast<std::size_t>(j - 1);
            lines_[line].step = std::polar(1.0, -2 * std::numbers::pi * j * mainsFrequencies[m] / sampleRate);
            for (std::size_t p = 0; p < probesPerLine; ++p) {
                const double offset = (static_cast<double>(p) - 1.0) * probeOffset;
                probes_[line * probesPerLine + p].step =
                    std::polar(1.0, -2 * std::numbers::pi * offset * followFrames / sampleRate);
            }
        }
    if (knownMains
        && std::find(mainsFrequencies.begin(), mainsFrequencies.end(), *knownMains) != mainsFrequencies.end())
        setNotches(*knownMains);
}

std::optional<double> MainsHum::mains() const noexcept
{
    return mains_ > 0 ? std::optional(mains_) : std::nullopt;
}

std::optional<double> MainsHum::seriesOf(double frequency) noexcept
{
    for (const double mains : mainsFrequencies)
        for (int k = 1; k <= highestReadHarmonic; ++k)
            if (std::fabs(1200.0 * std::log2(frequency / (k * mains))) <= toleranceCents)
                return mains;
    return std::nullopt;
}

bool MainsHum::isHum(const std::optional<PitchDSP::Result>& estimate, bool isNoteRinging,
                     std::optional<double> heldNote) noexcept
{
    if (mains_ == 0) {
        for (std::size_t line = 0; line < lineCount; ++line) {
            // The phasor at the harmonic itself; the oscillators are kept on the unit circle.
            lineHistory_[line][nextHop_ % historyHops] = probes_[line * probesPerLine + 1].stages.back();
            lines_[line].turn /= std::abs(lines_[line].turn);
            for (std::size_t p = 0; p < probesPerLine; ++p)
                probes_[line * probesPerLine + p].turn /= std::abs(probes_[line * probesPerLine + p].turn);
        }
        ++nextHop_;
        heardLineHops_ = std::min(heardLineHops_ + 1, historyHops);
        const auto note = estimate ? std::optional(noteOf(*estimate)) : std::nullopt;
        for (std::size_t m = 0; m < mainsFrequencies.size(); ++m) {
            lineRuns_[m] = hearsLine(m, note) ? lineRuns_[m] + 1 : 0;
            if (lineRuns_[m] >= confirmLineHops && mains_ == 0) {
                setNotches(mainsFrequencies[m]);
                filterKept();
            }
        }
    }

    const auto series =
        estimate && estimate->clarity >= leastClarity ? seriesOf(estimate->frequency) : std::nullopt;
    // The notches take the series of the mains found out of the input, a note on it as well:
    // what still reads there (or repeats best at half its period, beside a dying partial),
    // unless it is the note held, is what is left of the hum once the note has died away,
    // while the level still counts that note as ringing.
    const auto heard =
        estimate && estimate->clarity >= leastClarity ? std::optional(noteOf(*estimate)) : std::nullopt;
    const bool isHeldNote =
        heard && heldNote && std::fabs(1200.0 * std::log2(*heard / *heldNote)) <= toleranceCents;
    if (isNoteRinging && heard && mains_ > 0 && seriesOf(*heard) == mains_ && !isHeldNote) {
        heardHops_ = 0;
        return true;
    }
    if (isNoteRinging || !series) {
        heardHops_ = 0;
        return false;
    }
    heardHops_ = *series == heardMains_ ? heardHops_ + 1 : 1;
    heardMains_ = *series;
    // Hum heard alone: the notches may ring in on it, no note is there to be pulled.
    if (heardHops_ >= confirmHops_ && mains_ != *series)
        setNotches(*series);
    return true;
}

bool MainsHum::isClear(double harmonic, std::optional<double> note) noexcept
{
    return !note || !(*note > 0)
           || std::fabs(std::max(1.0, std::round(harmonic / *note)) * *note - harmonic) >= clearanceHz;
}

const std::complex<double>& MainsHum::phasorAgo(std::size_t line, std::size_t hops) const noexcept
{
    return lineHistory_[line][(nextHop_ - 1 - hops) % historyHops];
}

std::optional<std::complex<double>> MainsHum::standingPart(std::size_t line, double partialHz) const noexcept
{
    if (std::fabs(partialHz) < nearestPartialHz)
        return std::nullopt;
    const double lagHops = std::round(1.0 / (2 * std::numbers::pi * std::fabs(partialHz) * hopSeconds_));
    const auto lag = std::clamp(static_cast<std::size_t>(lagHops), std::size_t{1}, longestLag);
    if (heardLineHops_ < 2 * lag + 1)
        return std::nullopt;
    // hum + partial·ratioⁿ at three phasors a lag apart: the differences leave the partial
    // alone, their quotient is its turn and decay over the lag.
    const std::complex<double> oldest = phasorAgo(line, 2 * lag), middle = phasorAgo(line, lag),
                               newest = phasorAgo(line, 0);
    const std::complex<double> before = middle - oldest, after = newest - middle;
    if (std::abs(before) == 0)
        return std::nullopt;
    const std::complex<double> ratio = after / before;
    const double turn = 2 * std::numbers::pi * partialHz * static_cast<double>(lag) * hopSeconds_;
    if (std::fabs(std::arg(ratio * std::polar(1.0, -turn))) > turnTolerance || std::abs(ratio) < leastRatio
        || std::abs(ratio) > largestRatio)
        return std::nullopt;
    return (newest - ratio * middle) / (1.0 - ratio);
}

bool MainsHum::isStandingStill(std::size_t line, double partialHz) const noexcept
{
    if (heardLineHops_ < 2)
        return false;
    // A phasor of the partial alone would move by the chord of its turn over the hop.
    const double chord = 2 * std::fabs(std::sin(std::numbers::pi * partialHz * hopSeconds_));
    const std::complex<double>& newest = phasorAgo(line, 0);
    return std::abs(newest - phasorAgo(line, 1)) <= stillShare * chord * std::abs(newest);
}

bool MainsHum::hearsLine(std::size_t mainsIndex, std::optional<double> note) noexcept
{
    if (heardLineHops_ < lineHops)
        return false;
    bool heard = false;
    for (int j = 1; j <= lineHarmonics; ++j) {
        const double harmonic = j * mainsFrequencies[mainsIndex];
        const std::size_t line = mainsIndex * lineHarmonics + static_cast<std::size_t>(j - 1);
        auto& standing = standingHistory_[line][(nextHop_ - 1) % lineHops];
        standing = 0;
        std::complex<double> sum = 0;
        if (isClear(harmonic, note)) {
            double lengths = 0;
            for (std::size_t hops = 0; hops < lineHops; ++hops) {
                sum += phasorAgo(line, hops);
                lengths += std::abs(phasorAgo(line, hops));
            }
            const double level = 2 * std::abs(probes_[line * probesPerLine + 1].stages.back());
            const double below = 2 * std::abs(probes_[line * probesPerLine].stages.back());
            const double above = 2 * std::abs(probes_[line * probesPerLine + 2].stages.back());
            heard = heard
                    || (lengths > 0 && std::abs(sum) >= leastCoherence * lengths && level >= leastLineLevel
                        && level >= lineContrast * std::max(below, above));
            continue;
        }
        // A partial of the note near the harmonic would make a line of its own: the hum is
        // what stands still beside it.
        const double partial = std::max(1.0, std::round(harmonic / *note)) * *note;
        auto found = standingPart(line, partial - harmonic);
        // A phasor that does not turn at all holds too little of the partial to fit it
        // (the smoothing leaves little of a partial several hertz away): it all stands.
        if (!found && std::fabs(partial - harmonic) >= nearestPartialHz
            && isStandingStill(line, partial - harmonic))
            found = phasorAgo(line, 0);
        if (!found)
            continue;
        standing = *found;
        // Hum holds its level as well as its phase; what is left of the attack in the phasors
        // followed stands still too, but fades.
        double lengths = 0, shortest = std::abs(standing), longest = 0;
        for (const auto& part : standingHistory_[line]) {
            sum += part;
            lengths += std::abs(part);
            shortest = std::min(shortest, std::abs(part));
            longest = std::max(longest, std::abs(part));
        }
        const double level = 2 * std::abs(standing);
        const double turning = 2 * std::abs(phasorAgo(line, 0) - standing);
        const auto& oldest = standingHistory_[line][nextHop_ % lineHops];
        const double drift = std::fabs(std::arg(standing * std::conj(oldest)));
        const double largestDrift =
            2 * std::numbers::pi * j * mainsDriftHz * static_cast<double>(lineHops - 1) * hopSeconds_;
        heard = heard
                || (std::abs(sum) >= leastCoherence * lengths && shortest >= steadyLevel * longest
                    && drift <= largestDrift && level >= leastLineLevel && level >= nearContrast * turning);
    }
    return heard;
}

void MainsHum::setNotches(double mains) noexcept
{
    mains_ = mains;
    notchCount_ = 0;
    for (double f = mains; f < highestHarmonic && notchCount_ < largestNotchCount; f += mains) {
        const double w0 = 2 * std::numbers::pi * f / sampleRate_;
        const double alpha = std::sin(w0) / (2 * notchQ);
        const double a0 = 1 + alpha;
        Notch& notch = notches_[notchCount_++];
        notch = Notch{1 / a0, -2 * std::cos(w0) / a0, 1 / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0, 0, 0};
    }
}

void MainsHum::filterKept() noexcept
{
    isKeptFiltered_ = true;
    const std::size_t size = kept_.size();
    for (std::size_t i = 0; i < size; ++i) {
        float& sample = kept_[(nextKept_ + i) % size];
        double x = sample;
        for (std::size_t n = 0; n < notchCount_; ++n)
            x = notches_[n].process(x);
        sample = static_cast<float>(x);
    }
}

bool MainsHum::latestFiltered(std::span<float> into) const noexcept
{
    if (!isKeptFiltered_)
        return false;
    const std::size_t size = kept_.size();
    const std::size_t count = std::min(into.size(), size);
    for (std::size_t i = 0; i < count; ++i)
        into[into.size() - count + i] = kept_[(nextKept_ + size - count + i) % size];
    return true;
}

void MainsHum::follow(double sample) noexcept
{
    for (auto& line : lines_) {
        line.sum += sample * line.turn;
        line.turn *= line.step;
    }
    if (++sinceSmoothed_ < followFrames)
        return;
    // The smoothing passes a band of a few hertz: it may run on the mean of a few samples, and
    // the probes beside a harmonic turn that mean on by their few hertz.
    sinceSmoothed_ = 0;
    const double smoothing = smoothing_;
    for (std::size_t p = 0; p < probes_.size(); ++p) {
        auto& probe = probes_[p];
        std::complex<double> value =
            lines_[p / probesPerLine].sum * probe.turn / static_cast<double>(followFrames);
        probe.turn *= probe.step;
        for (auto& stage : probe.stages) {
            stage += smoothing * (value - stage);
            value = stage;
        }
    }
    for (auto& line : lines_)
        line.sum = {};
}

float MainsHum::filter(float sample) noexcept
{
    double x = sample;
    if (mains_ == 0) {
        follow(x);
        kept_[nextKept_] = sample;
        nextKept_ = (nextKept_ + 1) % kept_.size();
    }
    for (std::size_t i = 0; i < notchCount_; ++i)
        x = notches_[i].process(x);
    return static_cast<float>(x);
}

void MainsHum::clearHistory() noexcept
{
    for (auto& notch : notches_) {
        notch.z1 = 0;
        notch.z2 = 0;
    }
    for (auto& probe : probes_)
        probe.stages = {};
    for (auto& line : lines_)
        line.sum = {};
    sinceSmoothed_ = 0;
    heardLineHops_ = 0;
    lineRuns_ = {};
    standingHistory_ = {};
    std::fill(kept_.begin(), kept_.end(), 0.0f);
}

} // namespace qv
