#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace qv {

// Fixed colours of the equipment-style views (amplifier heads, pedals, knobs, LEDs,
// the metronome). They never change with the appearance.
//
// [any thread]
namespace HardwareColor {

QColor black();
QColor darkGray();
QColor gray();
QColor lightGray();
// The lightest of the five greys (0.35), despite its name.
QColor mediumGray();
QColor cream();
QColor creamDark();
QColor creamMuted();
QColor gold();
QColor goldLight();
QColor goldDark();
QColor amber();
QColor orange();
QColor orangeGlow();
QColor red();
QColor redGlow();
QColor green();
QColor greenGlow();
QColor blue();
QColor blueGlow();
QColor brown();
QColor stringSteel();

// lightGray, gray, darkGray from the top edge of `rect` to its bottom edge.
QLinearGradient metalGradient(const QRectF& rect);
// lightGray, gray, darkGray, black from the top edge of `rect` to its bottom edge.
QLinearGradient knobGradient(const QRectF& rect);

} // namespace HardwareColor

// A linear gradient from `start` to `end` with the colours at evenly spaced stops.
QLinearGradient evenGradient(QPointF start, QPointF end, std::initializer_list<QColor> colors);

// An opaque sRGB grey of white level `white` (0 black, 1 white).
QColor grey(double white, double opacity = 1);
// An sRGB colour with components 0...1.
QColor srgb(double red, double green, double blue, double opacity = 1);
// `color` with its alpha multiplied by `factor`.
QColor withOpacity(QColor color, double factor);

} // namespace qv
