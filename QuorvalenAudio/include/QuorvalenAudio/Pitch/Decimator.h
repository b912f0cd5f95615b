#pragma once

#include <vector>

namespace qv {

// Lowers the rate of a mono signal by a whole factor: a windowed-sinc low-pass below the
// new Nyquist frequency, then every factor-th sample. Keeps its history across calls.
// prepare-like construction may allocate; process never does. [one thread at a time]
class Decimator {
public:
    // The smallest factor that brings `inputRate` to at most `highestRate`.
    static int factorFor(double inputRate, double highestRate);

    explicit Decimator(int factor);

    int factor() const { return factor_; }
    // Writes one output sample for every `factor` inputs into `output` (room for
    // count / factor + 1 samples); returns how many were written. QV_REALTIME
    int process(const float* input, int count, float* output) noexcept;
    void reset() noexcept;

private:
    int factor_;
    std::vector<float> taps_;
    std::vector<float> history_; // the last taps_.size() inputs, twice over for a flat read
    int position_ = 0;
    int phase_ = 0;
};

} // namespace qv
