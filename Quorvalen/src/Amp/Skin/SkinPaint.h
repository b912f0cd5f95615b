#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QColor>
#include <QGradient>
#include <QPointF>

namespace qv {

// Shared helpers of the skin drawings. [any thread]
namespace SkinPaint {

// `color` with its opacity multiplied by `opacity`.
QColor at(QColor color, double opacity);
// A linear gradient through `colors`, evenly spaced; a single colour gives a flat fill.
QLinearGradient linear(QPointF from, QPointF to, const Colors& colors);
// A gradient with explicit stops (location, colour).
QLinearGradient linearStops(QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops);

} // namespace SkinPaint

} // namespace qv
