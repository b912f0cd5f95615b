#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include "QuorvalenDesign/HardwareColor.h"

#include <QColor>
#include <QGradient>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <functional>

class QPainter;

namespace qv {

class SkinTextureRandom;

// Shared helpers of the skin drawings. [any thread]
namespace SkinPaint {

inline const QColor clear{0, 0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};

// `color` with its opacity multiplied by `opacity`.
QColor at(QColor color, double opacity);
// A linear gradient through `colors`, evenly spaced; a single colour gives a flat fill.
QLinearGradient linear(QPointF from, QPointF to, const Colors& colors);
// A rectangle with corners of `radius` that flow out of its sides (`continuousRoundedRect`),
// the corners of every rounded shape these drawings have.
QPainterPath rounded(const QRectF& rect, double radius);
// Marks of two tones scattered over w x h, one per `area` square points: each takes
// x, y and whether it is light from `random`, in that order, and `add` puts its shape
// at (x, y). The light marks are filled once with `light`, then the dark ones with `dark`.
void scatter(QPainter& painter, SkinTextureRandom& random, QSizeF size, double area,
             const std::function<void(QPainterPath&, double x, double y)>& add, const QColor& light,
             const QColor& dark);
// A gradient with explicit stops (location, colour).
QLinearGradient linearStops(QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops);

} // namespace SkinPaint

} // namespace qv
