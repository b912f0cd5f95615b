#include "QuorvalenAudio/Pitch/MainsHum.h"

#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Hum whose fundamental is weak reads as its second or third harmonic.
constexpr int highestReadHarmonic = 3;

} // namespace

double MainsHum::Notch::process(double x) noexcept
{
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
}

MainsHum::MainsHum(double sampleRate, double hopSeconds)
    : sampleRate_(sampleRate), confirmHops_(static_cast<int>(std::ceil(confirmSeconds / hopSeconds)))
{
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
    const auto series = estimate && estimate->clarity >= leastClarity ? seriesOf(estimate->frequency)
                                                                       : std::nullopt;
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

float MainsHum::filter(float sample) noexcept
{
    double x = sample;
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
}

} // namespace qv
