#pragma once

class QLabel;
class QWidget;

namespace qv {

class BrandMusicLabel;

// Texts of the Scales tab whose size follows the text-size setting. A marked
// label keeps its size at factor 1; applying a factor to a page resizes every
// marked label inside it at once, so a change of the setting re-lays the open tab.
// [main thread]
namespace ContentScaled {

// Marks a plain label whose font is `baseSize` points at factor 1, and sizes it
// for `scale` now.
void follow(QLabel& label, double baseSize, double scale);
// Marks a music label; its options' scale is the factor.
void follow(BrandMusicLabel& label, double scale);
// Sizes every marked label inside `root` for `scale`.
void apply(QWidget& root, double scale);

} // namespace ContentScaled

} // namespace qv
