#pragma once

#include "QuorvalenModels/Notation/RhythmicValue.h"
#include "QuorvalenModels/Score/Articulation.h"

#include <vector>

namespace qv {

/// Measures of a time signature drawn as two stacked numbers of stroked digits: each
/// digit is 0.78 of the digit height wide, neighbours 0.06 apart. [any thread]
namespace TimeSignatureSign {

/// The decimal digits of `n`, most significant first; a negative number counts as 0.
std::vector<int> digits(int n);
/// The lower number: 1 for a whole unit … 128, and 4 for a double whole.
int unitDenominator(RhythmicValue unit);

struct Width {
    double width = 0;
    double gaps = 0; ///< total of the digit gaps
};
/// Width of the sign of `beats` over `unit` at digit height `h`.
Width width(int beats, RhythmicValue unit, double h);

} // namespace TimeSignatureSign

/// Measures of an articulation's stack of marks. [any thread]
namespace ArticulationGlyph {

/// Extent of the marks across the staff, in line spacings.
double stackExtent(const Articulation& articulation);
/// Distance in points from the centre of the length mark to that of the attack mark.
double stackHeight(const Articulation& articulation, double lineSpacing);
/// The half height of a length mark, in line spacings.
double lengthHalfHeight(Articulation::Length length);

} // namespace ArticulationGlyph

} // namespace qv
