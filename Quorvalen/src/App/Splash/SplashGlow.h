#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

namespace qv {

// The splash screen's soft light, drawn without the rings that 8-bit colour
// shows in slow gradients: every value is worked out in floating point and
// quantised with an ordered dither, so that each 8 x 8 block of pixels averages
// to the exact value.
// [main thread]
namespace SplashGlow {

// A coverage field in device pixels, 0...1.
struct Field {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// Side of the halo disc and the radius it is blurred by, in points.
constexpr double haloSide = 240;
constexpr double haloBlurRadius = 20;

// The halo: a disc 240 points across filled with a radial falloff (opacity 0.4
// up to 30 points from the centre, 0.15 at 85, none at 140), blurred by 20
// points. The field has room for the blur on every side; its centre is the
// disc's centre.
const Field& haloField(double pixelRatio);

// The field in a colour at an opacity, as a premultiplied image (device pixel
// ratio set).
QImage dithered(const Field& field, const QColor& color, double opacity, double pixelRatio);

// The shadow of a shape: the coverage of `shape` (premultiplied, its device
// pixel ratio set) blurred by `radius` points, in a colour at an opacity. The
// image is larger than the shape by the blur's reach on every side and centred
// on it.
QImage shadow(const QImage& shape, const QColor& color, double opacity, double radius);

// The page behind the splash: a vertical gradient from `top` to `bottom` under a
// glow of `glow` centred in the page (opacity 0.08 within 50 points of the
// centre, 0.04 at 225, none from 400 on). Opaque; device pixel ratio set.
QImage backdrop(QSize size, double pixelRatio, const QColor& top, const QColor& bottom, const QColor& glow);

// The ordered-dither threshold of a pixel, in [0, 1).
float threshold(int x, int y);

} // namespace SplashGlow

} // namespace qv
