/*
 * Draws oscilloscope-style pictures worked out afresh from the knob values on each call, with no
 * stored state. One entry point picks a routine by visual, and that routine turns a formula into
 * points given as fractions of the display, which the canvas scales and strokes. Fractions grow
 * downward, so the waveforms are mostly subtracted from 0.5 to make positive values go up.
 */
#include "Pedals/CreativeScreens.h"

#include "Pedals/DisplayCanvas.h"
#include "Pedals/PedalDisplayMath.h"
#include "Pedals/StompParts.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr double pi = std::numbers::pi;

// floor rather than a cast keeps the result in 0...1 for negative input too: -0.25 gives 0.75.
double fraction(double x)
{
    return x - std::floor(x);
}

void synth(DisplayCanvas& canvas, const std::vector<float>& values)
{
    // 1 at a value of 100, falling to 0 at 5000; it mixes a sine into the ramp.
    const double m = 1 - (valueAt(values, 3) - 100.0) / 4900.0;
    canvas.curve(
        161,
        [&](int i) {
            // p runs from 0 to 2 three times across the screen, so p - 1 is a ramp from -1 to 1
            // and sin(pi * p) is one full sine per ramp.
            const double p = 2 * fraction(3.0 * i / 160.0);
            const double v = (p - 1) * (1 - 0.6 * m) + 0.4 * m * std::sin(pi * p);
            return QPointF(i / 160.0, 0.5 - 0.32 * v);
        },
        canvas.color, 1.8);
    const double sub = 0.22 * valueAt(values, 2);
    canvas.curve(
        161,
        [&](int i) { return QPointF(i / 160.0, fraction(1.5 * i / 160.0) < 0.5 ? 0.5 - sub : 0.5 + sub); },
        withOpacity(canvas.color, 0.45), 1.2);
}

void swarm(DisplayCanvas& canvas, const std::vector<float>& values)
{
    // At least one voice, as the opacity below divides by this count.
    const int voices = std::max(int(std::round(valueAt(values, 3))), 1);
    const double middle = (voices - 1) / 2.0;
    const double opacity = 0.65 / voices + 0.35;
    const double detune = valueAt(values, 1) / 1200.0 * 40.0;
    for (int j = 0; j < voices; ++j) {
        // Voices spread evenly around the middle: three voices with detune 0.4 get factors 0.6, 1
        // and 1.4.
        const double factor = 1 + detune * (j - middle);
        const double offset = 0.12 * valueAt(values, 2) * (j - middle);
        canvas.curve(
            161,
            [&](int i) {
                return QPointF(i / 160.0,
                               0.5 - (0.32 * std::sin(2 * pi * 3 * (i / 160.0) * factor) + offset));
            },
            withOpacity(canvas.color, opacity), 1.2);
    }
}

void plasma(DisplayCanvas& canvas, const std::vector<float>& values)
{
    const double k = valueAt(values, 1) / 100.0 + 1;
    const double chaos = valueAt(values, 2);
    canvas.curve(
        401,
        [&](int i) {
            const double theta = 6 * pi * i / 400.0;
            // With chaos at 1 the sideways swing reaches 0.42 * 1.3 = 0.546, past the edge, where
            // the canvas clip cuts it.
            return QPointF(0.5 + 0.42 * std::sin(theta) * (1 + 0.3 * chaos * std::sin(-7 * theta)),
                           0.5 - 0.4 * std::sin(k * theta + 2 * chaos));
        },
        withOpacity(canvas.color, 0.85), 1);
}

void fracture(DisplayCanvas& canvas, const std::vector<float>& values)
{
    // Both counts shrink as their values rise: 0.5 gives 9 levels and 45 steps. The lower bounds
    // keep the divisors in y above zero.
    const int levels = std::max(int(16 - 14 * valueAt(values, 1)), 2);
    const int steps = std::max(int(80 - 70 * valueAt(values, 2)), 6);
    const auto y = [&](int l) {
        const double s = std::sin(2 * pi * 3 * l / steps);
        return 0.5 - 0.34 * (std::round(s * levels / 2.0) / (levels / 2.0));
    };
    QPainterPath path;
    path.moveTo(canvas.point(0, y(0)));
    // Each sample is held for one step, then jumps to the next. The last one already starts at the
    // right edge, so min stops it running past.
    for (int l = 0; l <= steps; ++l) {
        path.lineTo(canvas.point(std::min(double(l + 1) / steps, 1.0), y(l)));
        if (l < steps)
            path.lineTo(canvas.point(double(l + 1) / steps, y(l + 1)));
    }
    canvas.stroke(path, canvas.color, 1.8);
}

void warp(DisplayCanvas& canvas, const std::vector<float>& values)
{
    const double depth = 0.35 * valueAt(values, 1);
    const double rate = valueAt(values, 2);
    canvas.curve(
        161,
        [&](int i) {
            const double t = 3.0 * i / 160.0;
            return QPointF(i / 160.0, 0.5 - 0.32 * std::sin(2 * pi * (t + depth * std::sin(2 * rate * t))));
        },
        canvas.color, 1.8);
}

void tape(DisplayCanvas& canvas, const std::vector<float>& values)
{
    const double width = canvas.rect.width();
    const double height = canvas.rect.height();
    const double radius = std::min(0.16 * width, 0.32 * height);
    for (double across : {0.24, 0.76}) {
        const QPointF center = canvas.point(across, 0.5);
        QPainterPath reel;
        reel.addEllipse(center, radius, radius);
        canvas.stroke(reel, withOpacity(canvas.color, 0.8), 1.5);
        // addEllipse takes radii but dot takes a diameter, so the hub's radius is 0.35 of the
        // reel's.
        canvas.dot(center, 0.7 * radius, withOpacity(canvas.color, 0.8));
    }
    // Dividing by the height cancels the scaling in point(), so a value of 1 swings 3 units at any
    // display size.
    const double wobble = 3 * valueAt(values, 1) / height;
    canvas.curve(
        161, [&](int i) { return QPointF(i / 160.0, 0.88 + wobble * std::sin(i / 9.0)); },
        withOpacity(canvas.color, 0.7), 1.2);
}

} // namespace

void paintCreativeScreen(DisplayCanvas& canvas, CreativeVisual visual, const std::vector<float>& values)
{
    switch (visual) {
    case CreativeVisual::synth:
        return synth(canvas, values);
    case CreativeVisual::swarm:
        return swarm(canvas, values);
    case CreativeVisual::plasma:
        return plasma(canvas, values);
    case CreativeVisual::fracture:
        return fracture(canvas, values);
    case CreativeVisual::warp:
        return warp(canvas, values);
    case CreativeVisual::tape:
        return tape(canvas, values);
    }
}

} // namespace qv
