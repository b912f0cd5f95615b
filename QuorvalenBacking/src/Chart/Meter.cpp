/*
 * Reads meters written as fractions, derives how many pulses a bar counts and how each pulse
 * divides, and splits the bar into pulse groups. parse checks the text and the numerator, and
 * withPulses accepts or refuses the denominator.
 */
#include "QuorvalenBacking/Chart/Meter.h"

#include "../Text/PlainText.h"
#include "WholeNumber.h"

#include <limits>

namespace qv {

namespace {

std::optional<Meter> withPulses(std::int64_t numerator, std::int64_t denominator)
{
    switch (denominator) {
    case 2:
        // Keeps the doubling below from overflowing.
        if (numerator > std::numeric_limits<std::int64_t>::max() / 2) {
            return std::nullopt;
        }
        return Meter{numerator, denominator, 2 * numerator, 1};
    case 4:
        return Meter{numerator, denominator, numerator, 1};
    case 8:
        // Eighths in multiples of three are counted in threes: 6/8 has 2 pulses. Others count each
        // eighth, so 7/8 has 7 pulses with a divisor of 2.
        if (numerator % 3 == 0) {
            return Meter{numerator, denominator, numerator / 3, 1};
        }
        return Meter{numerator, denominator, numerator, 2};
    case 16:
        return Meter{numerator, denominator, numerator, 4};
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Meter> Meter::parse(std::string_view text)
{
    const auto pieces = plaintext::pieces(text, '/');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto numerator = parseWholeNumber(pieces[0]);
    const auto denominator = parseWholeNumber(pieces[1]);
    if (!numerator || !denominator || *numerator < 1 || *numerator > maximumNumerator) {
        return std::nullopt;
    }
    return withPulses(*numerator, *denominator);
}

std::string Meter::fractionText(std::int64_t numerator, std::int64_t denominator)
{
    return std::to_string(numerator) + "/" + std::to_string(denominator);
}

// Each group is its first pulse and its length, and together the groups cover the bar: 5/4 gives
// pulses 0 to 2 and 3 to 4. A meter not listed is one group.
std::vector<Meter::PulseGroup> Meter::pulseGroups() const
{
    const auto is = [&](std::int64_t n, std::int64_t d, std::int64_t divisor) {
        return numerator == n && denominator == d && pulseDivisor == divisor;
    };
    if (is(3, 2, 1)) {
        return {{0, 2}, {2, 2}, {4, 2}};
    }
    if (is(5, 4, 1)) {
        return {{0, 3}, {3, 2}};
    }
    if (is(6, 4, 1)) {
        return {{0, 4}, {4, 2}};
    }
    if (is(7, 4, 1)) {
        return {{0, 4}, {4, 3}};
    }
    if (is(7, 8, 2)) {
        return {{0, 2}, {2, 2}, {4, 3}};
    }
    return {{0, pulses}};
}

} // namespace qv
