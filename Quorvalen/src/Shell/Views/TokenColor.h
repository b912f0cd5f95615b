#pragma once

#include <QPalette>

class QWidget;

namespace qv {

struct BrandColor;

// Keeps one colour role of a widget's palette in a design colour token: the colour is
// set now, again whenever the light or dark scheme changes, and whenever the widget
// joins a parent or is shown, so that a text or rule made in one scheme is never left
// in it after the user switches, and one placed in a section drawn dark whatever the
// appearance takes that section's colour. `opacity` multiplies the token's alpha. A
// later call for the same role takes the place of the earlier one.
// [main thread]
void keepTokenColor(QWidget& widget, QPalette::ColorRole role, const BrandColor& color, double opacity = 1);

} // namespace qv
