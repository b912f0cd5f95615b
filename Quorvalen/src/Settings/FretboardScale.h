#pragma once

#include "Shell/State/DisplaySizes.h"

namespace qv {

// The drawing scale of a fretboard size before the neck knows its width.
double fallbackScale(FretboardSize size);
// The share of the offered width (after its margin) the neck takes.
double widthShare(FretboardSize size);

// The scale a neck of `naturalWidth` points is drawn at in `availableWidth`: the
// width share of what is left after a 68-point margin, kept within 0.5…2.2, or the
// size's fallback scale when nothing is left.
double fretboardScale(double availableWidth, FretboardSize size, double naturalWidth);

} // namespace qv
