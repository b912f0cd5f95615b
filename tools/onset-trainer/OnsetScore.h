#pragma once

#include <span>

namespace qv::onsettraining {

// How detected onsets match true ones: each true onset takes at most one detection, the
// nearest unmatched one within the tolerance.
struct OnsetScore {
    int matched = 0;
    int detected = 0;
    int truth = 0;

    double precision() const { return detected > 0 ? static_cast<double>(matched) / detected : 0; }
    double recall() const { return truth > 0 ? static_cast<double>(matched) / truth : 0; }
    double fMeasure() const { return detected + truth > 0 ? 2.0 * matched / (detected + truth) : 1; }
    OnsetScore& operator+=(const OnsetScore& other);
};

// Both lists sorted ascending, in seconds.
OnsetScore scoreOnsets(std::span<const double> detected, std::span<const double> truth, double tolerance);

} // namespace qv::onsettraining
