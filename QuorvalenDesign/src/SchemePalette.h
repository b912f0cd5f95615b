#pragma once

#include "QuorvalenDesign/ColorScheme.h"

#include <QPalette>

namespace qv {

// The application palette drawn from the colour tokens for a scheme, so that
// Qt's own widgets (text fields, popups, tooltips) match the design.
// [main thread]
QPalette schemePalette(ColorScheme scheme);

// The scheme of the platform's own palette, as it was before the design replaced
// it: dark when its window colour is dark. [main thread]
ColorScheme platformPaletteScheme();

} // namespace qv
