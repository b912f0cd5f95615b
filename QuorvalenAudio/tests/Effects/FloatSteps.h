#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace qv::test {

/// How many representable floats lie between `a` and `b` (units in the last place), across
/// zero and signs alike.
inline std::int64_t floatStepsApart(float a, float b)
{
    const auto ordered = [](float v) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? std::int64_t{std::numeric_limits<std::int32_t>::min()} - bits : std::int64_t{bits};
    };
    return std::abs(ordered(a) - ordered(b));
}

} // namespace qv::test
