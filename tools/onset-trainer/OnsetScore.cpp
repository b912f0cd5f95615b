/*
 * Counts matches between two ascending onset lists in one greedy pass and adds up such counts, so
 * that rates over many takes come from pooled totals.
 */
#include "OnsetScore.h"

#include <cmath>
#include <vector>

namespace qv::onsettraining {

OnsetScore& OnsetScore::operator+=(const OnsetScore& other)
{
    matched += other.matched;
    detected += other.detected;
    truth += other.truth;
    return *this;
}

OnsetScore scoreOnsets(std::span<const double> detected, std::span<const double> truth, double tolerance)
{
    OnsetScore score{0, static_cast<int>(detected.size()), static_cast<int>(truth.size())};
    std::vector<bool> used(detected.size(), false);
    std::size_t first = 0;
    for (const double onset : truth) {
        // Detections before this window also precede every later one, because truth ascends.
        while (first < detected.size() && detected[first] < onset - tolerance)
            ++first;
        std::size_t best = detected.size();
        // Of two equally near detections the earlier wins. With tolerance 0.05, truth 1.03 takes
        // 1.04 rather than 1.00.
        for (std::size_t i = first; i < detected.size() && detected[i] <= onset + tolerance; ++i)
            if (!used[i]
                && (best == detected.size()
                    || std::abs(detected[i] - onset) < std::abs(detected[best] - onset)))
                best = i;
        if (best < detected.size()) {
            used[best] = true;
            ++score.matched;
        }
    }
    return score;
}

} // namespace qv::onsettraining
