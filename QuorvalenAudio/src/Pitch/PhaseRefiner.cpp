#include "QuorvalenAudio/Pitch/PhaseRefiner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// An angle brought into -π … π.
double wrapped(double angle)
{
    return angle - twoPi * std::round(angle / twoPi);
}

} // namespace

PhaseRefiner::PhaseRefiner(double sampleRate, int hopFrames)
    : sampleRate_(sampleRate), hopFrames_(hopFrames), taper_(windowFrames)
{
    // Hann: its side lobes fall fast enough that the next harmonic of B0 (five bins away) is
    // some 55 dB down.
    for (int j = 0; j < windowFrames; ++j)
        taper_[static_cast<std::size_t>(j)] =
            static_cast<float>(0.5 - 0.5 * std::cos(twoPi * (j + 0.5) / windowFrames));
}

long PhaseRefiner::settleHops() const noexcept
{
    // The window must lie wholly after the restart: a note begun there fills only the half the
    // pitch window covers.
    return windowFrames / 2 / hopFrames_;
}

void PhaseRefiner::forget() noexcept
{
    reference_ = 0;
    harmonics_ = 0;
    next_ = 0;
    count_ = 0;
    hopsSinceRestart_ = 0;
    hopsSinceMove_ = moveSpanHops;
}

void PhaseRefiner::restart(double reference) noexcept
{
    forget();
    if (!(reference > 0) || !std::isfinite(reference))
        return;
    reference_ = reference;
    const double highest = std::min(highestHarmonic, 0.45 * sampleRate_);
    harmonics_ =
        std::min(harmonicCount, static_cast<std::size_t>(std::max(1.0, std::floor(highest / reference))));
}

void PhaseRefiner::restartOnHeardNote(double reference, std::span<const float> previous) noexcept
{
    restart(reference);
    hopsSinceRestart_ = settleHops();
    add(previous);
}

PhaseRefiner::Bins PhaseRefiner::measure(std::span<const float> window) const noexcept
{
    // Phases count from the restart, so that windows measured at different hops compare.
    const double start = static_cast<double>(hopsSinceRestart_) * hopFrames_;
    Bins bins{};
    for (std::size_t k = 1; k <= harmonics_; ++k) {
        const double cyclesPerSample = static_cast<double>(k) * reference_ / sampleRate_;
        const double startTurn = std::fmod(cyclesPerSample * start, 1.0);
        std::complex<double> rotation = std::polar(1.0, -twoPi * startTurn);
        const std::complex<double> step = std::polar(1.0, -twoPi * cyclesPerSample);
        std::complex<double> sum;
        for (std::size_t j = 0; j < window.size(); ++j) {
            sum += static_cast<double>(taper_[j] * window[j]) * rotation;
            rotation *= step;
        }
        bins[k - 1] = sum;
    }
    return bins;
}

const PhaseRefiner::Bins& PhaseRefiner::ago(std::size_t hops) const noexcept
{
    return history_[(next_ + history_.size() - 1 - hops) % history_.size()];
}

PhaseRefiner::Refined PhaseRefiner::refined() const noexcept
{
    Refined result;
    double frequency = reference_;
    const Bins& now = ago(0);
    // The latest stretch a move shows over: `moveSpanHops`, or half the longest stretch
    // (of four hops at least) while that is no longer.
    std::size_t longest = 1;
    while (2 * longest < count_)
        longest *= 2;
    const std::size_t recentSpan = longest > moveSpanHops ? moveSpanHops : longest >= 4 ? longest / 2 : 0;
    for (std::size_t span = 1; span < count_; span *= 2) {
        const Bins& then = ago(span);
        const double seconds = static_cast<double>(span) * hopFrames_ / sampleRate_;
        double weighted = 0;
        double weights = 0;
        for (std::size_t k = 1; k <= harmonics_; ++k) {
            const std::complex<double> advance = now[k - 1] * std::conj(then[k - 1]);
            const double kk = static_cast<double>(k);
            // What the frequency found so far predicts, and the turn it cannot see.
            const double predicted = twoPi * kk * (frequency - reference_) * seconds;
            const double residual = wrapped(std::arg(advance) - predicted);
            // A harmonic's error falls with its strength and with its number.
            const double weight = kk * kk * std::abs(advance);
            weighted += weight * (frequency + residual / (twoPi * kk * seconds));
            weights += weight;
        }
        if (weights > 0)
            frequency = weighted / weights;
        if (span == recentSpan)
            result.recent = frequency;
    }
    result.frequency = frequency;
    return result;
}

std::optional<double> PhaseRefiner::add(std::span<const float> window) noexcept
{
    if (reference_ <= 0 || window.size() != static_cast<std::size_t>(windowFrames))
        return std::nullopt;

    const bool settled = hopsSinceRestart_ >= settleHops();
    if (settled) {
        history_[next_] = measure(window);
        next_ = (next_ + 1) % history_.size();
        count_ = std::min(count_ + 1, history_.size());
    }
    ++hopsSinceRestart_;
    if (count_ < 2)
        return std::nullopt;
    Refined found = refined();
    hopsSinceMove_ = std::min(hopsSinceMove_ + 1, moveSpanHops);
    if (found.recent && std::fabs(1200.0 * std::log2(*found.recent / found.frequency)) > moveCents) {
        count_ = std::min(count_, moveSpanHops + 1);
        hopsSinceMove_ = 0;
        found = refined();
    }
    return found.frequency;
}

} // namespace qv
