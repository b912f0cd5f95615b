#pragma once

#include <cstdint>
#include <initializer_list>

namespace qv {

/// A draw in [0, 1), in steps of 1/10000, keyed by integers: the same keys always give the
/// same number, so that every render of a song makes the same choices. [any thread]
double stableRandom(std::initializer_list<std::int64_t> keys);

} // namespace qv
