#pragma once

class QLabel;
class QWidget;

namespace qv {

class BrandMusicLabel;
class BrandMusicParagraph;

// Texts of the Scales tab whose size follows the text-size setting. A marked
// label keeps its size at factor 1; applying a factor to a page resizes every
// marked label inside it at once, so a change of the setting re-lays the open tab.
// [main thread]
namespace ContentScaled {

// The factor carried by `root` and everything inside it; `apply` moves it along. Views
// that make their texts anew (an explorer rebuilding its rows) read it with `scaleAt`.
void carry(QWidget& root, double scale);
// The factor of the nearest widget, from `widget` up, that carries one; 1 when none does.
double scaleAt(const QWidget& widget);
// Marks a widget that paints its own texts at `scaleAt` of itself: `apply` lays it out and
// repaints it.
void followPainted(QWidget& widget);

// Marks a plain label whose font is `baseSize` points at factor 1, and sizes it
// for `scale` now.
void follow(QLabel& label, double baseSize, double scale);
// Marks a music label or paragraph; its options' scale is the factor.
void follow(BrandMusicLabel& label, double scale);
void follow(BrandMusicParagraph& paragraph, double scale);
// Sizes every marked label and painted widget inside `root` for `scale`, and has `root`
// and everything inside it that carries a factor carry this one.
void apply(QWidget& root, double scale);

} // namespace ContentScaled

} // namespace qv
