#pragma once

class QWidget;

namespace qv {

struct BrandColor;

// Fills a window's background with a design colour token that follows the appearance:
// the colour is set now and again whenever the light or dark scheme changes, so that a
// window open across the change is not left in the other scheme's colour under texts
// that took the new one. [main thread]
void keepTokenBackdrop(QWidget& widget, const BrandColor& color);

} // namespace qv
