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
      smoothing_(1.0 - std::exp(-1.0 / (lineSeconds * sampleRate)))
{
    for (std::size_t m = 0; m < mainsFrequencies.size(); ++m)
        for (int j = 1; j <= lineHarmonics; ++j)
            for (std::size_t p = 0; p < probesPerLine; ++p) {
                const double offset = (static_cast<double>(p) - 1.0) * probeOffset;
                const double frequency = j * mainsFrequencies[m] + offset;
                probes_[(m * lineHarmonics + static_cast<std::size_t>(j - 1)) * probesPerLine + p].step =
                    std::polar(1.0, -2 * std::numbers::pi * frequency / sampleRate);
            }
    if (knownMains
        && std::find(mainsFrequencies.begin(), mainsFrequencies.end(), *knownMains) != mainsFrequencies.end())
        setNotches(*knownMains);
}

std::optional<double> MainsHum::mains() const noexcept
{
    return mains_ > 0 ? std::optional(mains_) : std::nullopt;
}

std::optional<double> MainsHum::seriesOf(double frequency) const noexcept
{
    for (const double mains : mainsFrequencies)
        for (int k = 1; k <= highestReadHarmonic; ++k)
            if (std::fabs(1200.0 * std::log2(frequency / (k * mains))) <= toleranceCents)
                return mains;
    return std::nullopt;
}

bool MainsHum::isHum(const std::optional<PitchDSP::Result>& estimate, bool isNoteRinging) noexcept
{
    if (mains_ == 0) {
        for (std::size_t line = 0; line < lineCount; ++line) {
            // The phasor at the harmonic itself; the oscillators are kept on the unit circle.
            lineHistory_[line][nextHop_] = probes_[line * probesPerLine + 1].stages.back();
            for (std::size_t p = 0; p < probesPerLine; ++p)
                probes_[line * probesPerLine + p].turn /= std::abs(probes_[line * probesPerLine + p].turn);
        }
        nextHop_ = (nextHop_ + 1) % lineHops;
        heardLineHops_ = std::min(heardLineHops_ + 1, lineHops);
        const auto note = estimate ? std::optional(noteOf(*estimate)) : std::nullopt;
        for (std::size_t m = 0; m < mainsFrequencies.size(); ++m) {
            lineRuns_[m] = hearsLine(m, note) ? lineRuns_[m] + 1 : 0;
            if (lineRuns_[m] >= confirmLineHops && mains_ == 0) {
                setNotches(mainsFrequencies[m]);
                primeNotches(m, note);
            }
        }
    }

    const auto series =
        estimate && estimate->clarity >= leastClarity ? seriesOf(estimate->frequency) : std::nullopt;
    if (isNoteRinging || !series) {
        heardHops_ = 0;
        return false;
    }
    heardHops_ = *series == heardMains_ ? heardHops_ + 1 : 1;
    heardMains_ = *series;
    if (heardHops_ >= confirmHops_ && mains_ != *series)
        setNotches(*series);
    return true;
}

bool MainsHum::isClear(double harmonic, std::optional<double> note) noexcept
{
    return !note || !(*note > 0)
           || std::fabs(std::max(1.0, std::round(harmonic / *note)) * *note - harmonic) >= clearanceHz;
}

bool MainsHum::hearsLine(std::size_t mainsIndex, std::optional<double> note) const noexcept
{
    if (heardLineHops_ < lineHops)
        return false;
    for (int j = 1; j <= lineHarmonics; ++j) {
        const double harmonic = j * mainsFrequencies[mainsIndex];
        // A partial of the note near the harmonic would make a line of its own.
        if (!isClear(harmonic, note))
            continue;
        const std::size_t line = mainsIndex * lineHarmonics + static_cast<std::size_t>(j - 1);
        std::complex<double> sum = 0;
        double lengths = 0;
        for (const auto& phasor : lineHistory_[line]) {
            sum += phasor;
            lengths += std::abs(phasor);
        }
        const double level = 2 * std::abs(probes_[line * probesPerLine + 1].stages.back());
        const double below = 2 * std::abs(probes_[line * probesPerLine].stages.back());
        const double above = 2 * std::abs(probes_[line * probesPerLine + 2].stages.back());
        if (lengths > 0 && std::abs(sum) >= leastCoherence * lengths && level >= leastLineLevel
            && level >= lineContrast * std::max(below, above))
            return true;
    }
    return false;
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

void MainsHum::primeNotches(std::size_t mainsIndex, std::optional<double> note) noexcept
{
    // Notches set on a hum that already sounds would let it through while they ring in; the
    // lines followed say what the hum is now, so each notch starts from the state it would
    // have reached had it heard that hum all along. A line a partial of the note lies near
    // says more of the note than of the hum: its notch rings in from rest.
    for (std::size_t i = 0; i < notchCount_; ++i) {
        Notch& notch = notches_[i];
        double z1 = 0, z2 = 0;
        for (int j = 1; j <= lineHarmonics; ++j) {
            if (!isClear(j * mainsFrequencies[mainsIndex], note))
                continue;
            const std::size_t line = mainsIndex * lineHarmonics + static_cast<std::size_t>(j - 1);
            const Probe& probe = probes_[line * probesPerLine + 1];
            const double w = 2 * std::numbers::pi * j * mainsFrequencies[mainsIndex] / sampleRate_;
            // The hum's analytic value at the latest sample, as it reaches this notch.
            std::complex<double> input =
                2.0 * probe.stages.back() * std::conj(probe.turn) * std::polar(1.0, -w);
            for (std::size_t earlier = 0; earlier < i; ++earlier)
                input *= notches_[earlier].response(w);
            const std::complex<double> response = notch.response(w);
            const std::complex<double> next = input * std::polar(1.0, w);
            z1 += ((response - notch.b0) * next).real();
            z2 += ((notch.b2 - notch.a2 * response) * input).real();
        }
        notch.z1 = z1;
        notch.z2 = z2;
    }
}

void MainsHum::follow(double sample) noexcept
{
    const double smoothing = smoothing_;
    for (auto& probe : probes_) {
        std::complex<double> value = sample * probe.turn;
        probe.turn *= probe.step;
        for (auto& stage : probe.stages) {
            stage += smoothing * (value - stage);
            value = stage;
        }
    }
}

float MainsHum::filter(float sample) noexcept
{
    double x = sample;
    if (mains_ == 0)
        follow(x);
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
    heardLineHops_ = 0;
    lineRuns_ = {};
}

} // namespace qv
