/*
 * Folds the keys in order into one hash, mixes its bits and returns a fraction from 0 to 0.9999 in
 * steps of 0.0001.
 */
#include "QuorvalenBacking/Parts/StableRandom.h"

#include "QuorvalenBacking/Chart/StableSeeds.h"

namespace qv {

double stableRandom(std::initializer_list<std::int64_t> keys)
{
    SeedHash hash;
    for (const std::int64_t key : keys) {
        hash.add(static_cast<std::uint64_t>(key));
    }
    std::uint64_t h = hash.value();
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<double>(h % 10000) / 10000.0;
}

} // namespace qv
