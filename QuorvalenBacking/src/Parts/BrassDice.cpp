/*
 * Hashes text parts into a repeatable seed and picks an index in proportion to its weight.
 */
#include "QuorvalenBacking/Parts/BrassDice.h"

namespace qv {

std::uint64_t BrassDice::seed(const std::vector<std::string>& parts)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // The separator keeps {"ab", "c"} and {"a", "bc"} apart.
            hash = (hash ^ static_cast<unsigned char>('|')) * 0x100000001B3ULL;
        }
        for (const char c : parts[i]) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
    }
    return hash;
}

std::size_t BrassDice::pick(std::span<const double> weights)
{
    double total = 0;
    for (const double weight : weights) {
        total += weight;
    }
    if (weights.empty() || !(total > 0)) {
        return nextIndex(weights.size());
    }
    // Weights 1 and 3 with a draw of 0.5 start at 2, leave 1, then fall below zero at index 1.
    double r = total * next();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0) {
            return i;
        }
    }
    // Reached when rounding leaves the remainder at zero or above.
    return weights.size() - 1;
}

} // namespace qv
