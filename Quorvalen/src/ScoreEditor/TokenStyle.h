#pragma once

#include <QString>

#include <functional>

class QWidget;
class QLabel;

namespace qv {

struct BrandColor;

// Colours set through style sheets follow the appearance: each is set now and again
// whenever the light or dark scheme changes. [main thread]
namespace TokenStyle {

// The label's text in the token's colour.
void colourLabel(QLabel* label, const BrandColor& color);
// A style sheet made from the current colours, kept up to date on `widget`.
void keepStyled(QWidget* widget, std::function<QString()> styleSheet);

} // namespace TokenStyle

} // namespace qv
