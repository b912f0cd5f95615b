#pragma once

#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"

#include <cstdint>

namespace qv::interchange {

/// The exact length of a written figure as a reduced fraction of a quarter note: its value
/// in 64ths of a quarter, times 3/2 or 7/4 for one or two dots (any other count is none),
/// times inTimeOf / count for a tuplet. Tuplet counts saturate.
struct FigureFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    explicit FigureFraction(const NotatedDuration& figure)
    {
        numerator = rawValue(figure.value());
        denominator = 64;
        if (figure.dots() == 2) {
            numerator *= 7;
            denominator = 256;
        } else if (figure.dots() == 1) {
            numerator *= 3;
            denominator = 128;
        }
        if (const auto& tuplet = figure.tuplet()) {
            numerator = saturatingMultiply(numerator, tuplet->inTimeOf());
            denominator = saturatingMultiply(denominator, tuplet->count());
        }
        const std::int64_t divisor = greatestCommonDivisor(numerator, denominator);
        numerator /= divisor;
        denominator /= divisor;
    }
};

} // namespace qv::interchange
