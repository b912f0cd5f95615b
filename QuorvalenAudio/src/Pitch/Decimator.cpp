/*
 * Lowers the sample rate by a whole factor, filtering first so that content above the new range
 * does not fold back. The history, write position and phase carry over between calls, so a signal
 * may be cut into blocks of any length with the same result. Call reset before feeding an
 * unrelated signal.
 */
#include "QuorvalenAudio/Pitch/Decimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

constexpr int tapsPerFactor = 16;

// A Blackman-windowed sinc with its cutoff at 0.8 of the new Nyquist frequency, unity gain.
std::vector<float> lowPass(int factor)
{
    // The odd count puts one tap exactly in the middle. A factor of 3 gives 49 taps around tap 24;
    // a factor of 1 gives a single tap of 1, which passes samples unchanged.
    const int count = factor == 1 ? 1 : tapsPerFactor * factor + 1;
    std::vector<float> taps(static_cast<std::size_t>(count), 1.0f);
    if (count == 1)
        return taps;
    const double cutoff = 0.8 * 0.5 / factor; // cycles per input sample
    const double middle = (count - 1) / 2.0;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const double x = i - middle;
        const double sinc =
            x == 0 ? 2 * cutoff : std::sin(2 * std::numbers::pi * cutoff * x) / (std::numbers::pi * x);
        const double phase = 2 * std::numbers::pi * i / (count - 1);
        const double window = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase);
        taps[static_cast<std::size_t>(i)] = static_cast<float>(sinc * window);
        sum += sinc * window;
    }
    for (auto& tap : taps)
        tap = static_cast<float>(tap / sum);
    return taps;
}

} // namespace

int Decimator::factorFor(double inputRate, double highestRate)
{
    if (!(inputRate > 0) || !(highestRate > 0))
        return 1;
    // Rounding up keeps the output at or below highestRate: 44100 over 16000 is 2.76 and gives 3.
    // The small subtraction stops a quotient a hair above 3 from giving 4.
    return std::max(1, static_cast<int>(std::ceil(inputRate / highestRate - 1e-9)));
}

Decimator::Decimator(int factor)
    : factor_(std::max(factor, 1)), taps_(lowPass(factor_)), history_(2 * taps_.size(), 0.0f)
{
}

int Decimator::process(const float* input, int count, float* output) noexcept
{
    const int length = static_cast<int>(taps_.size());
    int written = 0;
    for (int i = 0; i < count; ++i) {
        // Each input is stored twice, so the last `length` inputs always lie in one run.
        history_[static_cast<std::size_t>(position_)] = input[i];
        history_[static_cast<std::size_t>(position_ + length)] = input[i];
        position_ = (position_ + 1) % length;
        // Output appears on every factor_-th input, counted across calls, so the output buffer
        // needs room for count / factor_ rounded up.
        if (++phase_ < factor_)
            continue;
        phase_ = 0;
        // The position has already moved on, so it points at the oldest of the last `length`
        // inputs.
        const float* recent = history_.data() + position_; // oldest first
        float sum = 0;
        for (int k = 0; k < length; ++k)
            sum += taps_[static_cast<std::size_t>(length - 1 - k)] * recent[k];
        output[written++] = sum;
    }
    return written;
}

void Decimator::reset() noexcept
{
    std::fill(history_.begin(), history_.end(), 0.0f);
    position_ = 0;
    phase_ = 0;
}

} // namespace qv
