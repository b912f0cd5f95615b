/*
 * Turns the width offered to a neck into a drawing scale by taking off the margin, taking the
 * size's share and clamping the result.
 */
#include "Settings/FretboardScale.h"

#include <algorithm>

namespace qv {

namespace {

constexpr double margin = 68;
constexpr double minimumScale = 0.5;
constexpr double maximumScale = 2.2;

} // namespace

double fallbackScale(FretboardSize size)
{
    switch (size) {
    case FretboardSize::compact:
        return 0.85;
    case FretboardSize::standard:
        return 1.0;
    case FretboardSize::large:
        return 1.25;
    case FretboardSize::xlarge:
        break;
    }
    return 1.5;
}

double widthShare(FretboardSize size)
{
    switch (size) {
    case FretboardSize::compact:
        return 0.6;
    case FretboardSize::standard:
        return 0.78;
    case FretboardSize::large:
        return 0.9;
    case FretboardSize::xlarge:
        break;
    }
    return 1.0;
}

// With 868 points offered at standard size and a natural width of 1000, 800 remain, the neck takes
// 624 and the scale is 0.624. Compact in 400 points gives about 0.2, raised to 0.5.
double fretboardScale(double availableWidth, FretboardSize size, double naturalWidth)
{
    const double available = std::max(availableWidth - margin, 0.0);
    // A zero natural width must leave here, before it becomes the divisor.
    if (available <= 0 || naturalWidth <= 0)
        return fallbackScale(size);
    return std::clamp(available * widthShare(size) / naturalWidth, minimumScale, maximumScale);
}

} // namespace qv
