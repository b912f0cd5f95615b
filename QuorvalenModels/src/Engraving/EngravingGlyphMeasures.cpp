/*
 * Measures the signs drawn on a staff: the width of a time signature and the height of
 * articulation marks. Signature widths scale with the given height, and the articulation stack
 * height with the line spacing.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <algorithm>

namespace qv {

// Splits from the right and inserts in front, so 12 gives 1, 2. Zero and negative numbers give a
// single 0, so the result is never empty.
std::vector<int> TimeSignatureSign::digits(int n)
{
    if (n < 10) {
        return {std::max(n, 0)};
    }
    std::vector<int> result;
    for (; n > 0; n /= 10) {
        result.insert(result.begin(), n % 10);
    }
    return result;
}

int TimeSignatureSign::unitDenominator(RhythmicValue unit)
{
    return denominator(unit).value_or(4);
}

TimeSignatureSign::Width TimeSignatureSign::width(int beats, RhythmicValue unit, double h)
{
    // The longer of the two numbers sets the width. For 12 over 4 at height 22, two digits and one
    // gap give 34.32 + 1.32 = 35.64.
    const auto k = static_cast<double>(std::max(digits(beats).size(), digits(unitDenominator(unit)).size()));
    const double gaps = (k - 1) * 0.06 * h;
    return {k * 0.78 * h + gaps, gaps};
}

double ArticulationGlyph::lengthHalfHeight(Articulation::Length length)
{
    switch (length) {
    case Articulation::Length::normal:
        return 0;
    case Articulation::Length::staccato:
        return 0.17;
    case Articulation::Length::staccatissimo:
        return 0.29;
    case Articulation::Length::tenuto:
        return 0.08;
    case Articulation::Length::portato:
        return 0.6;
    }
    return 0;
}

namespace {

double attackExtent(Articulation::Attack attack)
{
    switch (attack) {
    case Articulation::Attack::none:
        return 0;
    case Articulation::Attack::accent:
        return 0.38;
    case Articulation::Attack::marcato:
        return 0.34;
    }
    return 0;
}

} // namespace

// With both marks present the extents combine with a gap: staccato and accent give 0.17 + 0.45 + 2
// * 0.38 = 1.38.
double ArticulationGlyph::stackExtent(const Articulation& articulation)
{
    if (articulation.isPlain()) {
        return 0;
    }
    const double length = lengthHalfHeight(articulation.length);
    const double attack = attackExtent(articulation.attack);
    if (articulation.attack == Articulation::Attack::none) {
        return length;
    }
    if (articulation.length == Articulation::Length::normal) {
        return attack;
    }
    return length + 0.45 + 2 * attack;
}

// An attack without a length mark gives 0 here, unlike in stackExtent. Staccato with accent at
// spacing 10 gives 6.2 + 3.8 = 10.
double ArticulationGlyph::stackHeight(const Articulation& articulation, double lineSpacing)
{
    if (articulation.length == Articulation::Length::normal) {
        return 0;
    }
    double height = (0.45 + lengthHalfHeight(articulation.length)) * lineSpacing;
    if (articulation.attack != Articulation::Attack::none) {
        height += (0.08 + (articulation.attack == Articulation::Attack::accent ? 0.3 : 0.26)) * lineSpacing;
    }
    return height;
}

} // namespace qv
